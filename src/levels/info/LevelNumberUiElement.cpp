/*
 * Builds a level number text from a format and a number. Refresh picks the format and adds the
 * offset, while the subclasses supply only the raw index, one from the saved statistics and one
 * from the running level.
 */
#include "levels/info/LevelNumberUiElement.h"

#include "core/content/ConfigCacheManager.h"
#include "core/text/TextsSettings.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/TextUniversal.h"

namespace qv {

// Does nothing without a text component. The value is read at the moment of the call, so a later
// change of the index shows only after another Refresh.
void LevelNumberUiElementBase::Refresh() {
    TextUniversal* text = _levelText.Get();
    if (!text) return;
    std::string format = _customFormat;
    if (!_shouldUseCustomFormat) {
        const TextsSettings* texts = ConfigCacheManager::Instance()->TextsSettings();
        // Without loaded settings, a default-constructed TextsSettings supplies the format.
        format = texts ? texts->LevelFormat : TextsSettings().LevelFormat;
    }
    // With the default offset of 1, index 4 is shown as 5.
    text->SetText(format, TextFormatValues{Index() + _offset});
}

int CompletedLevelsNumberUiElement::Index() const { return CommonStatisticsManagerData::CompletedLevelsCount.Value(); }

int LevelIndexUiElement::Index() const {
    CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    // No current level counts as index 0, which the default offset shows as 1.
    return level ? level->LevelIndex() : 0;
}

const engine::TypeRegistration LevelNumberUiElementBase::reflection =
    engine::TypeBuilder<LevelNumberUiElementBase, engine::Behaviour>()
        .Field("_levelText", &LevelNumberUiElementBase::_levelText)
        .Field("_offset", &LevelNumberUiElementBase::_offset)
        .Field("_shouldUseCustomFormat", &LevelNumberUiElementBase::_shouldUseCustomFormat)
        .Field("_customFormat", &LevelNumberUiElementBase::_customFormat);

QV_REFLECT_TYPE(CompletedLevelsNumberUiElement, LevelNumberUiElementBase);
QV_REFLECT_TYPE(LevelIndexUiElement, LevelNumberUiElementBase);

} // namespace qv
