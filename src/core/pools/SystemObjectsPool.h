#pragma once
// A stack pool of plain objects (not scene objects); the newest returned is reused first. An
// object already in the pool is not taken back again.

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/pools/IPoolEntity.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/basics/Log.h"

namespace qv {

template <typename T> class SystemObjectsPool : public Singleton<SystemObjectsPool<T>> {
    static_assert(std::is_base_of_v<IPoolEntity, T>, "pooled plain objects switch themselves");

public:
    std::shared_ptr<T> GetObject() {
        std::shared_ptr<T> obj;
        if (_objectPool.empty()) {
            obj = std::make_shared<T>();
            ++_created;
        } else {
            obj = std::move(_objectPool.back());
            _objectPool.pop_back();
        }
        obj->SwitchPoolObjectActivity(true);
        return obj;
    }

    void ReturnObject(std::shared_ptr<T> obj) {
        if (!obj) return;
        if (std::find(_objectPool.begin(), _objectPool.end(), obj) != _objectPool.end()) {
            engine::Log::Warning("SystemObjectsPool: an object was returned twice; the second return is ignored");
            return;
        }
        obj->SwitchPoolObjectActivity(false);
        _objectPool.push_back(std::move(obj));
    }

    int Created() const { return _created; }
    int IdleCount() const { return static_cast<int>(_objectPool.size()); }

private:
    std::vector<std::shared_ptr<T>> _objectPool;
    int _created = 0;
};

} // namespace qv
