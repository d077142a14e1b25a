#include "gameplay/flow/LevelsManager.h"

#include "core/state/GameStateManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Task<void> LevelsManager::CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request) {
    co_await CommonLevelsManager::CreateLevel(std::move(request));
    if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(GameState::Menu);
}

QV_REFLECT_TYPE(LevelsManager, CommonLevelsManager).Field("_isDebug", &LevelsManager::_isDebug);

} // namespace qv
