#pragma once
// The idle instances of one template, found by the template's name. Every instance it makes
// bears exactly that name, so a returned object finds its pool again. Idle objects are reused
// oldest first. An object already idle here is not taken back a second time, so it can never
// be handed out to two users.

#include <algorithm>
#include <deque>
#include <string>

#include "core/pools/IPoolEntity.h"
#include "core/pools/PoolPreloadConfig.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"

namespace qv {

// An object returning itself from its own disable or destroy callback while its hierarchy goes
// would otherwise be moved out of that hierarchy and live on, active and unreachable.
inline bool IsLeavingTheScene(const engine::Component* obj) {
    const engine::GameObject* go = obj ? obj->gameObject() : nullptr;
    return !obj || !obj->IsAlive() || !go || !go->IsAlive() || go->IsDestroyPending();
}

template <typename T> class PoolContainer {
public:
    explicit PoolContainer(T* source)
        : _source(source), _name(source ? source->gameObject()->GetName() : std::string()) {}
    virtual ~PoolContainer() = default;
    PoolContainer(const PoolContainer&) = delete;
    PoolContainer& operator=(const PoolContainer&) = delete;

    virtual T* GetObject(engine::Vector3 position, engine::Quaternion rotation, engine::Transform* spawnRoot) {
        while (!_objects.empty()) {
            T* idle = _objects.front().Get();
            _objects.pop_front();
            if (!idle) continue; // destroyed while it waited
            ApplyObjectImpl(idle, position, rotation, spawnRoot);
            SwitchOn(idle);
            return idle;
        }
        T* source = _source.Get();
        if (!source) {
            engine::Log::Error("Pool '" + _name + "': its template is gone, nothing to create");
            return nullptr;
        }
        T* made = engine::Instantiate(source, position, rotation, spawnRoot);
        if (!made) return nullptr;
        made->gameObject()->SetName(_name);
        if (IPoolEntity* entity = made->gameObject()->template GetComponent<IPoolEntity>())
            entity->SwitchPoolObjectActivity(true);
        return made;
    }

    virtual void ReturnObject(T* obj) { TakeBack(obj); }

    void Initialize(const PoolPreloadConfig& config) {
        const int target = config.PoolInitializeCount;
        int count = 0;
        switch (config.PreloadType) {
        case PoolPreloadType::WhenEmpty:
            count = IdleCount() == 0 ? target : 0;
            break;
        case PoolPreloadType::CountCheck:
            count = std::max(0, target - IdleCount());
            break;
        default:
            break;
        }
        for (int i = 0; i < count; ++i) SourcePreload();
    }

    void Clear(bool withDestroy) {
        if (withDestroy)
            for (auto& idle : _objects)
                if (T* live = idle.Get()) engine::Destroy(live->gameObject());
        _objects.clear();
    }

    // Idle objects that still exist.
    int IdleCount() const {
        return static_cast<int>(std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o.Get(); }));
    }
    bool IsIdle(const T* obj) const {
        return std::any_of(_objects.begin(), _objects.end(), [obj](const auto& o) { return o.Get() == obj; });
    }
    const std::string& Name() const { return _name; }
    T* Source() const { return _source.Get(); }

protected:
    // Places an idle object before it is switched on: world position and rotation in one step.
    virtual void ApplyObjectImpl(T* obj, engine::Vector3 position, engine::Quaternion rotation,
                                 engine::Transform* spawnRoot) {
        (void)spawnRoot;
        obj->transform()->SetPositionAndRotation(position, rotation);
    }

    // Whether a return may go on: a missing or already idle object is refused.
    bool CanTakeBack(const T* obj) const {
        if (!obj) return false;
        if (IsLeavingTheScene(obj)) {
            engine::Log::Warning("Pool '" + _name + "': an object being destroyed was returned; it is not taken back");
            return false;
        }
        if (IsIdle(obj)) {
            engine::Log::Warning("Pool '" + _name + "': an object was returned twice; the second return is ignored");
            return false;
        }
        return true;
    }

    // Switches the object off and queues it; false when refused, or when its own switch-off
    // callbacks destroyed it (then nothing of it is touched again).
    bool TakeBack(T* obj) {
        if (!CanTakeBack(obj)) return false;
        const engine::Ref<T> held(obj);
        if (IPoolEntity* entity = obj->gameObject()->template GetComponent<IPoolEntity>())
            entity->SwitchPoolObjectActivity(false);
        else
            obj->gameObject()->SetActive(false);
        if (!held || IsLeavingTheScene(held.Get())) {
            engine::Log::Warning("Pool '" + _name + "': an object was destroyed while it was switched off; it is not taken back");
            return false;
        }
        _objects.push_back(held);
        return true;
    }

    static void SwitchOn(T* obj) {
        if (IPoolEntity* entity = obj->gameObject()->template GetComponent<IPoolEntity>())
            entity->SwitchPoolObjectActivity(true);
        else
            obj->gameObject()->SetActive(true);
    }

    std::deque<engine::Ref<T>> _objects;
    engine::Ref<T> _source;
    std::string _name;

private:
    void SourcePreload() {
        T* source = _source.Get();
        if (!source) {
            engine::Log::Error("Pool '" + _name + "': its template is gone, nothing to preload");
            return;
        }
        T* made = engine::Instantiate(source);
        if (!made) return;
        made->gameObject()->SetName(_name);
        ReturnObject(made);
    }
};

} // namespace qv
