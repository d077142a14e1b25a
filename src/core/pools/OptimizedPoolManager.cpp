/*
 * Finds or makes the pool for a name, and empties pools, all of them or by target type. Both
 * taking and returning end in GetContainer, so the name alone decides the pool; the target type
 * counts only when a pool is first made.
 */
#include "core/pools/OptimizedPoolManager.h"

namespace qv {

void OptimizedPoolManager::ClearAll(bool withDestroy) {
    // Only the idle objects go; the containers stay in the map with their template and
    // configuration.
    for (auto& [name, container] : _objectsPools) container->Clear(withDestroy);
}

void OptimizedPoolManager::ClearContainer(OptimizedPoolTargetType targetType, bool withDestroy) {
    for (auto& [name, container] : _objectsPools)
        if (container->Config().Type == targetType) container->Clear(withDestroy);
}

OptimizedPoolManager::Container* OptimizedPoolManager::FindContainer(const std::string& name) const {
    auto it = _objectsPools.find(name);
    return it == _objectsPools.end() ? nullptr : it->second.get();
}

OptimizedPoolManager::Container* OptimizedPoolManager::GetContainer(engine::Component* source,
                                                                    OptimizedPoolTargetType targetType) {
    const std::string& name = source->gameObject()->GetName();
    if (Container* known = FindContainer(name)) return known;
    // Returns pass None. After the error a pool is still made, with the returned object as its
    // template.
    if (targetType == OptimizedPoolTargetType::None)
        engine::Log::Error("No pool for object " + name + " when trying to return object! You should create it first");
    auto made = std::make_unique<Container>(source, _config.DataForType(targetType));
    // Read before the move below empties made; a rehash of the map does not move the container
    // itself.
    Container* raw = made.get();
    _objectsPools.emplace(name, std::move(made));
    return raw;
}

} // namespace qv
