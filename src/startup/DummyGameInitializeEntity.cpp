/*
 * Finishes the entity through the base Load, after a delay if one is set.
 */
#include "startup/DummyGameInitializeEntity.h"

namespace qv::GameLoading {

engine::Task<void> DummyGameInitializeEntity::Load() {
    if (_dummyDelay > 0) co_await engine::Delay(_dummyDelay);
    co_await GameInitializeEntityBase::Load();
}

} // namespace qv::GameLoading
