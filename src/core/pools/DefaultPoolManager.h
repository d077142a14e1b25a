#pragma once
// Keeps one default pool per template name; idle objects wait under this manager's object, which
// lives for the whole process, so they survive scene changes.

#include <memory>
#include <string>
#include <unordered_map>

#include "core/pools/DefaultPoolContainer.h"
#include "core/pools/PoolPreloadInfo.h"
#include "core/singletons/Singleton.h"

namespace qv {

class DefaultPoolManager : public SingletonComponentAutoCreate<DefaultPoolManager> {
public:
    using Container = DefaultPoolContainer<engine::Component>;

    // A template placed in a scene (it has a parent) is handed back as it is. Empty when the
    // pool of that name holds objects of another component type.
    template <typename T>
    T* GetFromPool(T* source, engine::Vector3 position, engine::Quaternion rotation, engine::Transform* spawnRoot) {
        if (!source) {
            engine::Log::Error("DefaultPoolManager: no template to take from the pool");
            return nullptr;
        }
        if (source->transform()->parent()) return source;
        engine::Component* made = GetContainer(source)->GetObject(position, rotation, spawnRoot);
        return dynamic_cast<T*>(made);
    }

    // An object no pool knows starts a pool of its own name, with itself as template.
    template <typename T> void ReturnObject(T* obj) {
        if (!obj) return;
        if (IsLeavingTheScene(obj)) {
            engine::Log::Warning("DefaultPoolManager: '" + obj->GetName() +
                                 "' is being destroyed; it is not taken back");
            return;
        }
        GetContainer(obj)->ReturnObject(obj);
    }

    template <typename T> void PoolPreload(const PoolPreloadInfo<T>& info) {
        if (!info.PoolObject) {
            engine::Log::Error("DefaultPoolManager: a preload without a template");
            return;
        }
        GetContainer(info.PoolObject.get())->Initialize(info.Config);
    }

    // The pool of a template name, or null.
    Container* FindContainer(const std::string& name) const;
    int ContainerCount() const { return static_cast<int>(_containers.size()); }

private:
    Container* GetContainer(engine::Component* source);

    std::unordered_map<std::string, std::unique_ptr<Container>> _containers;
};

} // namespace qv
