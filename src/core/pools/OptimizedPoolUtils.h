#pragma once
// The entry to the optimized pools. They run once a manager is installed as CurrentPool; until
// then a caller that chose them is served by the default pools, with a warning.

#include <memory>

#include "core/pools/OptimizedPoolManager.h"

namespace qv {

class OptimizedPoolUtils {
public:
    static OptimizedPoolManager* CurrentPool() { return Current().get(); }
    static void SetCurrentPool(std::shared_ptr<OptimizedPoolManager> pool);

    template <typename T> static T* GetFromOptimizedPool(T* source, OptimizedPoolTargetType targetType) {
        return GetFromOptimizedPool(source, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), targetType);
    }
    template <typename T>
    static T* GetFromOptimizedPool(T* source, engine::Vector3 position, engine::Quaternion rotation,
                                   OptimizedPoolTargetType targetType);
    template <typename T> static void ReturnToOptimizedPool(T* obj);

    static void WarnNoPool();

private:
    static std::shared_ptr<OptimizedPoolManager>& Current();
};

} // namespace qv

#include "core/pools/PoolUtils.h"

namespace qv {

template <typename T>
T* OptimizedPoolUtils::GetFromOptimizedPool(T* source, engine::Vector3 position, engine::Quaternion rotation,
                                            OptimizedPoolTargetType targetType) {
    if (OptimizedPoolManager* pool = CurrentPool()) return pool->GetFromPool(source, position, rotation, targetType);
    WarnNoPool();
    return PoolUtils::GetFromPool(source, position, rotation);
}

template <typename T> void OptimizedPoolUtils::ReturnToOptimizedPool(T* obj) {
    if (OptimizedPoolManager* pool = CurrentPool()) {
        pool->ReturnObject(obj);
        return;
    }
    WarnNoPool();
    PoolUtils::ReturnObject(obj);
}

} // namespace qv
