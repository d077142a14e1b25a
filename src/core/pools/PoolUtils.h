#pragma once
// The entry to the default pools. Objects are taken by template and given back by themselves:
// every pooled instance bears its template's name, which is how it finds its pool.

#include "core/pools/DefaultPoolManager.h"
#include "core/state/GameContainer.h"
#include "core/pools/PoolPreloadInfo.h"
#include "core/pools/PoolType.h"

namespace qv {

class PoolUtils {
public:
    template <typename T> static T* GetFromPool(T* source) {
        return GetFromPool(source, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), DefaultSpawnRoot());
    }
    template <typename T> static T* GetFromPool(T* source, engine::Vector3 position) {
        return GetFromPool(source, position, engine::Quaternion(1, 0, 0, 0), DefaultSpawnRoot());
    }
    template <typename T> static T* GetFromPool(T* source, engine::Vector3 position, engine::Quaternion rotation) {
        return GetFromPool(source, position, rotation, DefaultSpawnRoot());
    }
    template <typename T> static T* GetFromPool(T* source, engine::Transform* spawnRoot) {
        if (!spawnRoot) return GetFromPool(source, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), nullptr);
        return GetFromPool(source, spawnRoot->position(), spawnRoot->rotation(), spawnRoot);
    }
    // With the pools gone (the game shutting down) nothing is handed out.
    template <typename T>
    static T* GetFromPool(T* source, engine::Vector3 position, engine::Quaternion rotation,
                          engine::Transform* spawnRoot) {
        if (DefaultPoolManager* pools = DefaultPoolManager::Instance())
            return pools->GetFromPool(source, position, rotation, spawnRoot);
        RefuseWithoutPools("taken from");
        return nullptr;
    }

    // With the pools gone (the game shutting down) the object is destroyed instead.
    template <typename T> static void ReturnObject(T* obj) {
        if (!obj) return;
        if (DefaultPoolManager* pools = DefaultPoolManager::Instance()) {
            pools->ReturnObject(obj);
            return;
        }
        if constexpr (std::is_base_of_v<engine::Component, T>) engine::Destroy(obj->gameObject());
        else engine::Destroy(obj);
    }
    template <typename T> static void ReturnObject(T* obj, PoolType poolType);

    // PreloadType None creates no pool.
    template <typename T> static void Initialize(const PoolPreloadInfo<T>& info) {
        if (info.Config.PreloadType == PoolPreloadType::None) return;
        if (DefaultPoolManager* pools = DefaultPoolManager::Instance())
            pools->PoolPreload(info);
        else
            RefuseWithoutPools("preloaded into");
    }

    // The game container's default spawn root, read at each call.
    static engine::Transform* DefaultSpawnRoot();
    // Logs that the pool manager's object is gone, so the pools cannot serve.
    static void RefuseWithoutPools(const char* what);
};

} // namespace qv

#include "core/pools/OptimizedPoolUtils.h"

namespace qv {

template <typename T> void PoolUtils::ReturnObject(T* obj, PoolType poolType) {
    if (poolType == PoolType::Optimized)
        OptimizedPoolUtils::ReturnToOptimizedPool(obj);
    else
        ReturnObject(obj);
}

} // namespace qv
