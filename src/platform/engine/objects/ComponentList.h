#pragma once
// The components of a scene object, in order, with a version that moves on whenever the list
// may have changed. Reading through a const list leaves the version alone; any access that
// could change it (adding, removing, replacing, or walking the list mutably) moves it on
// first. Lookup caches compare versions instead of being told about every change.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/objects/BlockPool.h"

namespace engine {

class Component;

class ComponentList {
public:
    // Kept in the engine's pool: an object's few slots cost no heap allocation of their own.
    using Items = std::vector<std::unique_ptr<Component>, BlockPoolAllocator<std::unique_ptr<Component>>>;

    const Items& items() const { return _items; }
    unsigned version() const { return _version; }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    Items::const_iterator begin() const { return _items.begin(); }
    Items::const_iterator end() const { return _items.end(); }
    const std::unique_ptr<Component>& operator[](std::size_t i) const { return _items[i]; }

    Items::iterator begin() {
        Touch();
        return _items.begin();
    }
    Items::iterator end() {
        Touch();
        return _items.end();
    }
    std::unique_ptr<Component>& operator[](std::size_t i) {
        Touch();
        return _items[i];
    }
    void push_back(std::unique_ptr<Component> component) {
        Touch();
        _items.push_back(std::move(component));
    }
    Items::iterator erase(Items::const_iterator at) {
        Touch();
        return _items.erase(at);
    }
    // Room for `count` components; the list itself is unchanged.
    void reserve(std::size_t count) { _items.reserve(count); }
    void clear() {
        Touch();
        _items.clear();
    }

private:
    void Touch() { ++_version; }
    Items _items;
    unsigned _version = 1;
};

} // namespace engine
