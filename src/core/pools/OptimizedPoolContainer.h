#pragma once
// An optimized pool: its objects stay under one fixed parent for good; a returned object is only
// parked at the configured local coordinates and switched off.

#include "core/pools/OptimizedPoolConfigData.h"
#include "core/pools/PoolContainer.h"

namespace qv {

template <typename T> class OptimizedPoolContainer : public PoolContainer<T> {
public:
    // Without configuration the objects live at the scene root and park at the origin.
    OptimizedPoolContainer(T* source, const OptimizedPoolConfigData* config)
        : PoolContainer<T>(source), _config(config ? *config : OptimizedPoolConfigData{}) {
        if (!config)
            engine::Log::Error("Optimized pool '" + this->_name + "' has no configuration for its target type");
    }

    const OptimizedPoolConfigData& Config() const { return _config; }

    T* GetObject(engine::Vector3 position, engine::Quaternion rotation, engine::Transform* spawnRoot) override {
        (void)spawnRoot;
        return PoolContainer<T>::GetObject(position, rotation, _config.DefaultTransform.Get());
    }

    void ReturnObject(T* obj) override {
        if (!this->CanTakeBack(obj)) return;
        obj->transform()->SetLocalPosition(_config.ReturnCoordinates);
        this->TakeBack(obj);
    }

private:
    OptimizedPoolConfigData _config;
};

} // namespace qv
