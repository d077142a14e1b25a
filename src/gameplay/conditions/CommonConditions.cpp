/*
 * Each condition answers from live values: ConditionController hands out the object the condition
 * is tied to, and IsSuccessImpl computes the raw answer afresh from static counters, saved data or
 * a manager. The classes keep nothing but their configured fields, so two calls can differ as the
 * game moves on. The screen, game state and level conditions go through ExistingService, so asking
 * early makes no service: the controller is null and the condition fails. The registrations at the
 * end bind the configured fields by name.
 */
#include "gameplay/conditions/CommonConditions.h"

#include <algorithm>

#include "core/state/GameStateManager.h"
#include "gameplay/conditions/ExistingService.h"
#include "gameplay/tutorial/CommonTutorialConfig.h"
#include "gameplay/tutorial/CommonTutorialManager.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/statistics/StatisticsManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"
#include "ui/screens/ScreensManager.h"
#include "ui/screens/ScreensManagerListeners.h"

namespace qv {

IConditionController* AdsDisabledCondition::ConditionController() const { return AdvertisementManager::Instance(); }
bool AdsDisabledCondition::IsSuccessImpl() const { return AdvertisementManagerSaveData::IsAdsDisabled; }

IConditionController* BattlesCountCondition::ConditionController() const { return StatisticsManager::Instance(); }
// The threshold is inclusive: with _minValue 3, a count of 3 succeeds and 2 fails. The default of
// 0 succeeds from the first battle count of 0.
bool BattlesCountCondition::IsSuccessImpl() const { return CommonStatisticsManagerData::BattlesCount.Value() >= _minValue; }

IConditionController* CompletedLevelsCondition::ConditionController() const { return StatisticsManager::Instance(); }
bool CompletedLevelsCondition::IsSuccessImpl() const {
    return CommonStatisticsManagerData::CompletedLevelsCount.Value() >= _minValue;
}

IConditionController* CompleteTutorialCondition::ConditionController() const {
    return CommonTutorialManager::Instance()->CompleteListener();
}
bool CompleteTutorialCondition::IsSuccessImpl() const {
    // An unset tutorial fails the condition and logs an error, instead of dereferencing null
    // below.
    if (!_config) {
        engine::Log::Error("CompleteTutorialCondition: no tutorial is set");
        return false;
    }
    // Success is the reverse of availability, so a tutorial the manager reports as unavailable
    // counts as completed.
    return !CommonTutorialManager::Instance()->GetTutorialAvailable(*_config);
}

IConditionController* CurrentScreenCondition::ConditionController() const {
    // Null when there is no screens manager, so callers must accept a condition without a
    // controller.
    return (ExistingService<ScreensManager>() ? ExistingService<ScreensManager>()->GetScreenListener() : nullptr);
}
bool CurrentScreenCondition::IsSuccessImpl() const {
    if (!ExistingService<ScreensManager>()) return false;
    CanvasVisualBase* screen = ScreensManager::Instance()->CurrentScreen.Value().Get();
    // The names must be equal, so a screen class derived from the configured one does not match
    // under its own name. No current screen or an empty _screenType fails.
    return screen && !_screenType.IsEmpty() && screen->ScreenName() == _screenType.Name();
}

IConditionController* GameStateCondition::ConditionController() const {
    return ExistingService<GameStateManager>();
}
bool GameStateCondition::IsSuccessImpl() const {
    if (!ExistingService<GameStateManager>()) return false;
    const GameState state = GameStateManager::Instance()->GetGameState();
    // One matching state is enough; an empty _states list never succeeds.
    return std::find(_states.begin(), _states.end(), state) != _states.end();
}

IConditionController* LevelStartedCondition::ConditionController() const {
    return ExistingService<CommonLevelsManager>();
}
bool LevelStartedCondition::IsSuccessImpl() const {
    return ExistingService<CommonLevelsManager>() && ExistingService<CommonLevelsManager>()->IsLevelStarted().Value();
}

IConditionController* NestingIndexCondition::ConditionController() const {
    return (ExistingService<ScreensManager>() ? ExistingService<ScreensManager>()->GetNestingListener() : nullptr);
}
bool NestingIndexCondition::IsSuccessImpl() const {
    // The index must be equal, not merely reached: with _targetIndex 1, an index of 2 fails.
    return ExistingService<ScreensManager>() && ExistingService<ScreensManager>()->NestingIndex.Value() == _targetIndex;
}

QV_REFLECT_RECORD(CommonConditionBase)
    .Field("_isRevert", &CommonConditionBase::_isRevert)
    .Field("_failTextFormat", &CommonConditionBase::_failTextFormat);
QV_REFLECT_TYPE(AdsDisabledCondition, CommonConditionBase);
QV_REFLECT_TYPE(BattlesCountCondition, CommonConditionBase).Field("_minValue", &BattlesCountCondition::_minValue);
QV_REFLECT_TYPE(CompletedLevelsCondition, CommonConditionBase).Field("_minValue", &CompletedLevelsCondition::_minValue);
QV_REFLECT_TYPE(CompleteTutorialCondition, CommonConditionBase).Field("_config", &CompleteTutorialCondition::_config);
QV_REFLECT_TYPE(CurrentScreenCondition, CommonConditionBase).Field("_screenType", &CurrentScreenCondition::_screenType);
QV_REFLECT_TYPE(GameStateCondition, CommonConditionBase).Field("_states", &GameStateCondition::_states);
QV_REFLECT_TYPE(LevelStartedCondition, CommonConditionBase);
QV_REFLECT_TYPE(NestingIndexCondition, CommonConditionBase).Field("_targetIndex", &NestingIndexCondition::_targetIndex);

} // namespace qv
