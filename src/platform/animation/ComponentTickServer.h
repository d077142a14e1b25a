#pragma once
// An engine server that advances every enabled component of one type (animators, directors) once
// a frame in the animation phase, by calling its Tick(). Components are held as handles: one
// destroyed or disabled mid-frame reads empty and is skipped; one enabled mid-frame joins next frame.

#include <algorithm>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/Object.h"

namespace engine {

template <typename T> class ComponentTickServer : public EngineServer {
public:
    ComponentTickServer() {
        _system = Engine::Get().AddSystem(LoopPhase::Animation, SimpleTypeName<T>() + " update", [this] { Tick(); });
    }
    ~ComponentTickServer() override {
        if (Engine::Exists()) Engine::Get().RemoveSystem(_system);
    }

    void Add(T* item) {
        for (auto& r : _items)
            if (r == item) return;
        _items.emplace_back(item);
    }
    void Remove(T* item) {
        for (auto& r : _items)
            if (r == item) r.Reset();
        if (!_ticking) Compact();
    }
    int Count() const {
        return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const Ref<T>& r) { return !r.IsEmpty(); }));
    }

private:
    void Tick() {
        _ticking = true;
        const size_t count = _items.size();
        for (size_t i = 0; i < count; ++i)
            if (T* item = _items[i].Get()) Engine::Guard(item, "Tick", [item] { item->Tick(); });
        _ticking = false;
        Compact();
    }
    void Compact() { std::erase_if(_items, [](const Ref<T>& r) { return r.IsEmpty(); }); }

    std::vector<Ref<T>> _items;
    bool _ticking = false;
    Engine::SystemId _system = 0;
};

} // namespace engine
