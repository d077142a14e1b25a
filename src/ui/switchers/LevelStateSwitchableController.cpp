/*
 * Follows the state of one level for as long as the screen is shown. Create takes the levels
 * manager and gathers the elements, Show binds to the level current at that moment, and Hide or
 * the level's disposal releases it.
 */
#include "ui/switchers/LevelStateSwitchableController.h"

#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/switchers/LevelStateSwitchableUiElement.h"

namespace qv {

void LevelStateSwitchableController::Create() {
    _levelsManager = CommonLevelsManager::Instance();
    _switchableUiElements = CollectActiveElements<LevelStateSwitchableUiElement>(gameObject());
}

void LevelStateSwitchableController::Show() {
    // Comes before the level lookup, so the previous level is released even when there is no
    // current one.
    Hide();
    CommonLevelsManager* manager = _levelsManager.Get();
    CommonLevel* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return;
    level->OnLevelStateChanged.Subscribe(this, &LevelStateSwitchableController::ApplyState);
    level->OnLevelDisposed.Subscribe(this, &LevelStateSwitchableController::OnLevelDisposed);
    _level = level;
    // Brings the elements in line with the level at once, without waiting for its next state
    // change.
    ApplyState(level->CurrentState());
}

void LevelStateSwitchableController::Hide() {
    if (CommonLevel* level = _level.Get()) {
        level->OnLevelStateChanged.Unsubscribe(this, &LevelStateSwitchableController::ApplyState);
        level->OnLevelDisposed.Unsubscribe(this, &LevelStateSwitchableController::OnLevelDisposed);
    }
    _level.Reset();
}

// Runs while the level is raising its disposal event, so both handlers are removed during that
// call and _level no longer refers to the level afterwards.
void LevelStateSwitchableController::OnLevelDisposed() { Hide(); }

void LevelStateSwitchableController::ApplyState(CommonLevelState state) {
    ApplyStateToElements(_switchableUiElements, state, _isStatesInitialized);
}

const engine::TypeRegistration LevelStateSwitchableController::reflection =
    engine::TypeBuilder<LevelStateSwitchableController, engine::Behaviour>().Field("_isStatesInitialized",
                                                                                  &LevelStateSwitchableController::_isStatesInitialized);

} // namespace qv
