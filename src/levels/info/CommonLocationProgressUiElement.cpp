/*
 * Draws one marker of the strip. Initialize compares the marker's index with the saved level index
 * to get its progress kind, then looks up two content records: one by level type, for the small
 * picture and a share of the height, and one by progress kind, for colour, sprite, switched
 * objects, offset and the rest of the height. Everything is set afresh from these records, so the
 * same marker can be initialised again for another level.
 */
#include "levels/info/CommonLocationProgressUiElement.h"

#include "levels/CommonStatisticsManagerData.h"
#include "levels/catalogue/CommonLevelInfo.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"

namespace qv {

// With a saved index of 2, markers 0 and 1 are completed, 2 is current and 3 onwards are disabled.
CommonLocationProgressUiElementBase::ProgressType CommonLocationProgressUiElementBase::CurrentProgressType(int index) {
    const int current = CommonStatisticsManagerData::CurrentLocationLevelIndex;
    if (index == current) return ProgressType::Current;
    return index < current ? ProgressType::Completed : ProgressType::Disabled;
}

void LocationProgressUiElementCore::Initialize(const CommonLevelInfo& levelInfo, int index) {
    _currentType = CurrentProgressType(index);
    ElementLevelInfo levelEntry;
    // The first entry of a matching type wins, so later duplicates have no effect. With no match
    // the entry stays at its defaults.
    for (const auto& entry : _elementLevelInfos)
        if (entry.LevelType == levelInfo.Type) {
            levelEntry = entry;
            break;
        }
    // A kind without an entry reads as the empty one: transparent, no objects, no offset.
    ElementProgressInfo progressEntry;
    for (const auto& entry : _elementProgressInfos)
        if (entry.ProgressType == _currentType) {
            progressEntry = entry;
            break;
        }

    // The picture's root is shown only when the level type has a sprite, so a type without one
    // leaves no blank image.
    if (engine::GameObject* root = _levelImageRoot.Get()) root->SetActive(static_cast<bool>(levelEntry.LevelImageSprite));
    if (engine::Image* image = _levelImage.Get()) {
        image->sprite = levelEntry.LevelImageSprite;
        // The sprite was written straight to the field, so the image has to be told to rebuild
        // itself.
        image->SetAllDirty();
    }
    if (engine::Image* main = _mainImage.Get()) {
        main->color = progressEntry.ImageColor;
        // The main image keeps the sprite it has when this marker type does not use progress
        // sprites or the entry brings none; the colour is applied either way.
        if (UsesProgressSprite() && progressEntry.Image) main->sprite = progressEntry.Image;
        main->SetAllDirty();
    }
    if (engine::Animator* animator = _mainImageAnimator.Get())
        animator->SetEnabled(progressEntry.ProgressType == ProgressType::Current);

    // All kinds are switched off before the chosen one is switched on. An object listed under both
    // Completed and Current therefore ends up on, which the reverse order would undo.
    for (const auto& entry : _elementProgressInfos) SwitchProgressVisibility(entry, false);
    SwitchProgressVisibility(progressEntry, true);

    if (engine::Image* main = _mainImage.Get()) {
        engine::RectTransform* rect = main->rectTransform();
        const engine::Vector2 position = rect->anchoredPosition();
        // Only the height offset comes from the content; the horizontal position is kept as it
        // was.
        rect->SetAnchoredPosition({position.x, progressEntry.AncoredHeightOffset});
        // The two heights are added together and set as the full height, not added to the present
        // one: 40 from the level type and 20 from the progress kind give 60, however often this
        // runs.
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        levelEntry.AdditionalHeight + progressEntry.AdditionalHeight);
    }
}

// Empty references in the list are skipped.
void LocationProgressUiElementCore::SwitchProgressVisibility(const ElementProgressInfo& info, bool isEnabled) {
    for (const auto& object : info.EnabledObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(isEnabled);
}

QV_REFLECT_ENUM(CommonLocationProgressUiElementBase::ProgressType)
    .Value("Current", CommonLocationProgressUiElementBase::ProgressType::Current)
    .Value("Completed", CommonLocationProgressUiElementBase::ProgressType::Completed)
    .Value("Disabled", CommonLocationProgressUiElementBase::ProgressType::Disabled);

QV_REFLECT_RECORD(LocationProgressUiElementCore::ElementLevelInfo)
    .Field("LevelType", &LocationProgressUiElementCore::ElementLevelInfo::LevelType)
    .Field("LevelImageSprite", &LocationProgressUiElementCore::ElementLevelInfo::LevelImageSprite)
    .Field("AdditionalHeight", &LocationProgressUiElementCore::ElementLevelInfo::AdditionalHeight);

QV_REFLECT_RECORD(LocationProgressUiElementCore::ElementProgressInfo)
    .Field("ProgressType", &LocationProgressUiElementCore::ElementProgressInfo::ProgressType)
    .Field("ImageColor", &LocationProgressUiElementCore::ElementProgressInfo::ImageColor)
    .Field("Image", &LocationProgressUiElementCore::ElementProgressInfo::Image)
    .Field("EnabledObjects", &LocationProgressUiElementCore::ElementProgressInfo::EnabledObjects)
    .Field("AdditionalHeight", &LocationProgressUiElementCore::ElementProgressInfo::AdditionalHeight)
    .Field("AncoredHeightOffset", &LocationProgressUiElementCore::ElementProgressInfo::AncoredHeightOffset);

QV_REFLECT_TYPE(CommonLocationProgressUiElementBase, engine::Behaviour);

// The progress kind held in _currentType is left out, since Initialize works it out each time.
const engine::TypeRegistration LocationProgressUiElementCore::reflection =
    engine::TypeBuilder<LocationProgressUiElementCore, CommonLocationProgressUiElementBase>()
        .Field("_rootObject", &LocationProgressUiElementCore::_rootObject)
        .Field("_elementLevelInfos", &LocationProgressUiElementCore::_elementLevelInfos)
        .Field("_elementProgressInfos", &LocationProgressUiElementCore::_elementProgressInfos)
        .Field("_levelImageRoot", &LocationProgressUiElementCore::_levelImageRoot)
        .Field("_levelImage", &LocationProgressUiElementCore::_levelImage)
        .Field("_mainImage", &LocationProgressUiElementCore::_mainImage)
        .Field("_mainImageAnimator", &LocationProgressUiElementCore::_mainImageAnimator);

// Both concrete markers register no fields of their own and take those of the core.
QV_REFLECT_TYPE(CommonLocationProgressUiElement, LocationProgressUiElementCore);
QV_REFLECT_TYPE(LocationProgressUiElement, LocationProgressUiElementCore);

} // namespace qv
