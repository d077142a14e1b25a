/*
 * Impact passes its own throttle record to the locker utilities and returns their answer
 * unchanged; content can fill that record through reflection.
 */
#include "core/GameImpactInfo.h"

#include "core/MulticallLockerManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

bool GameImpactInfo::Impact() {
    return MulticallLockerUtils::TryPlay(_multicall);
}

const engine::TypeRegistration GameImpactInfo::reflection =
    engine::TypeBuilder<GameImpactInfo, void>().Field("_multicall", &GameImpactInfo::_multicall);

} // namespace qv
