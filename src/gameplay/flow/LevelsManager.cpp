#include "gameplay/flow/LevelsManager.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration LevelsManager::reflection =
    engine::TypeBuilder<LevelsManager, CommonLevelsManager>().Field("_isDebug", &LevelsManager::_isDebug);

} // namespace qv
