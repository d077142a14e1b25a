/*
 * Switches a screen's tutorial objects so that they match one tutorial kind. Showing the level
 * variant reads the kind from the current level and hands it to the shared base.
 */
#include "levels/info/CommonTutorualUiComponent.h"

#include "levels/CommonLevel.h"
#include "gameplay/conditions/ExistingService.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Visits every entry instead of stopping at the first match: objects of other kinds must be
// switched off, and several entries may share a kind.
void CommonTutorualUiComponentBase::ApplyTutorial(const std::string& type) {
    for (const auto& info : _levelTutorialInfos)
        if (engine::GameObject* tutorial = info.Tutorial.Get()) tutorial->SetActive(info.Type == type);
}

// With no manager or no current level an empty kind is applied, which turns off the entries that
// name a kind.
void CommonLevelTutorualUiComponent::Show() {
    CommonLevel* level = (ExistingService<CommonLevelsManager>() ? ExistingService<CommonLevelsManager>()->CurrentLevel() : nullptr);
    ApplyTutorial(level ? level->TutorialType() : std::string());
}

QV_REFLECT_RECORD(CommonTutorualUiComponentBase::LevelTutorialInfo)
    .Field("Type", &CommonTutorualUiComponentBase::LevelTutorialInfo::Type)
    .Field("Tutorial", &CommonTutorualUiComponentBase::LevelTutorialInfo::Tutorial);

const engine::TypeRegistration CommonTutorualUiComponentBase::reflection =
    engine::TypeBuilder<CommonTutorualUiComponentBase, engine::Behaviour>().Field(
        "_levelTutorialInfos", &CommonTutorualUiComponentBase::_levelTutorialInfos);

QV_REFLECT_TYPE(CommonLevelTutorualUiComponent, CommonTutorualUiComponentBase);

} // namespace qv
