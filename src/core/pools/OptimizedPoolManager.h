/*
 * A take goes from the template's name through GetContainer to a container, which reuses an idle
 * object or instantiates one; a return follows the same path by the object's own name. Containers
 * work on engine::Component, so one map serves every T and GetFromPool casts back to the type
 * asked for.
 */
#pragma once
// Keeps one optimized pool per template name, each under the fixed parent of its target type.

#include <memory>
#include <string>
#include <unordered_map>

#include "core/pools/OptimizedPoolConfig.h"
#include "core/pools/OptimizedPoolContainer.h"

namespace qv {

class OptimizedPoolManager {
public:
    using Container = OptimizedPoolContainer<engine::Component>;

    explicit OptimizedPoolManager(OptimizedPoolConfig config) : _config(std::move(config)) {}

    const OptimizedPoolConfig& Config() const { return _config; }

    template <typename T>
    T* GetFromPool(T* source, engine::Vector3 position, engine::Quaternion rotation, OptimizedPoolTargetType type) {
        if (!source) {
            engine::Log::Error("OptimizedPoolManager: no template to take from the pool");
            return nullptr;
        }
        // The container ignores the spawn root and uses its configured parent, hence the null. The
        // cast gives null when the pooled component is not a T.
        return dynamic_cast<T*>(GetContainer(source, type)->GetObject(position, rotation, nullptr));
    }

    template <typename T> void ReturnObject(T* obj) {
        if (!obj) return;
        GetContainer(obj, OptimizedPoolTargetType::None)->ReturnObject(obj);
    }

    void ClearAll(bool withDestroy);
    void ClearContainer(OptimizedPoolTargetType targetType, bool withDestroy);
    Container* FindContainer(const std::string& name) const;

private:
    Container* GetContainer(engine::Component* source, OptimizedPoolTargetType targetType);

    OptimizedPoolConfig _config;
    // Keyed by scene object name: templates that share a name share one pool, built from whichever
    // came first.
    std::unordered_map<std::string, std::unique_ptr<Container>> _objectsPools;
};

} // namespace qv
