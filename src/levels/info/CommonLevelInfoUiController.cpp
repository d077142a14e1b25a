/*
 * Each record turns the state of the levels manager into one yes or no and hands it to the shared
 * Apply, which drives the element tied to that record. The work is done in Show, which runs
 * through the records; nothing here listens for a change of level.
 */
#include "levels/info/CommonLevelInfoUiController.h"

#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "levels/catalogue/CommonLevelInfo.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

namespace {

CommonLevel* CurrentLevel() {
    return CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
}

} // namespace

void LevelInfoUiInfoBase::Apply(bool result) {
    // The inequality flips the result when IsInvert is set: a match gives true != true, so the
    // element goes off. With no current level the result is false, so an inverted record switches
    // its element on.
    if (SwitchableUiElementBase* element = SwitchableUiElement.Get()) element->SwitchActivity(result != IsInvert);
}

void LevelTypeUiInfo::Refresh() {
    CommonLevelInfo* info = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevelInfo() : nullptr;
    Apply(info && info->Type == LevelType);
}

void LevelGameModeUiInfo::Refresh() {
    CommonLevel* level = CurrentLevel();
    Apply(level && level->LevelGameMode() == GameMode);
}

void LevelTutorialInfoUiInfo::Refresh() {
    CommonLevel* level = CurrentLevel();
    Apply(level && level->TutorialType() == TutorialType);
}

void CommonLevelInfoUiController::Show() {
    // Empty slots in the content list are skipped.
    for (const auto& info : _infos)
        if (info) info->Refresh();
}

QV_REFLECT_RECORD(LevelInfoUiInfoBase)
    .Field("IsInvert", &LevelInfoUiInfoBase::IsInvert)
    .Field("SwitchableUiElement", &LevelInfoUiInfoBase::SwitchableUiElement);
QV_REFLECT_TYPE(LevelTypeUiInfo, LevelInfoUiInfoBase).Field("LevelType", &LevelTypeUiInfo::LevelType);
QV_REFLECT_TYPE(LevelGameModeUiInfo, LevelInfoUiInfoBase).Field("GameMode", &LevelGameModeUiInfo::GameMode);
QV_REFLECT_TYPE(LevelTutorialInfoUiInfo, LevelInfoUiInfoBase).Field("TutorialType", &LevelTutorialInfoUiInfo::TutorialType);

const engine::TypeRegistration CommonLevelInfoUiController::reflection =
    engine::TypeBuilder<CommonLevelInfoUiController, engine::Behaviour>().Field("_infos", &CommonLevelInfoUiController::_infos);

} // namespace qv
