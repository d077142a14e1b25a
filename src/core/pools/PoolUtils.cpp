/*
 * Reads the default spawn root from the game container, null when there is none, and words the
 * warning for missing pools.
 */
#include "core/pools/PoolUtils.h"

namespace qv {

engine::Transform* PoolUtils::DefaultSpawnRoot() {
    GameContainer* container = GameContainer::Instance();
    return container ? container->DefaultSpawnObjectsRoot() : nullptr;
}

void PoolUtils::RefuseWithoutPools(const char* what) {
    engine::Log::Warning(std::string("PoolUtils: the pool manager is gone; nothing is ") + what + " the pools");
}

} // namespace qv
