#include "core/pools/PoolUtils.h"

namespace qv {

engine::Transform* PoolUtils::DefaultSpawnRoot() {
    GameContainer* container = GameContainer::Instance();
    return container ? container->DefaultSpawnObjectsRoot() : nullptr;
}

} // namespace qv
