/*
 * Lays a tutorial's artwork over the UI and fits the mask, canvas order and sibling place to it.
 * Create records the popup's own settings as defaults and has to precede Initialize, which builds
 * the artwork from the config's template and passes the first layout entry to ApplyInfo. Values an
 * entry does not flag come from those defaults or from the template, so one tutorial's settings do
 * not leak into the next. Hide and OnDestroy both remove the artwork.
 */
#include "gameplay/tutorial/CommonTutorialMaskPopup.h"

#include "core/components/AttachedSceneObject.h"
#include "gameplay/tutorial/CommonTutorialConfig.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/animated/DynamicUiElementsSequence.h"

namespace qv {

void CommonTutorialUiElement::Awake() {
    if (!_rect) _rect = dynamic_cast<engine::RectTransform*>(transform());
    // Remembers that the sequence was created here; Initialize and Dispose leave it alone
    // otherwise.
    _hasSequence = static_cast<bool>(_sequence);
    if (_hasSequence) _sequence->Create();
}

// Null when no rect is configured and the transform is not a RectTransform; ApplyInfo then skips
// the element's layout.
engine::RectTransform* CommonTutorialUiElement::Rect() const {
    if (engine::RectTransform* rect = _rect.Get()) return rect;
    return dynamic_cast<engine::RectTransform*>(transform());
}

// The reference is tested again because the sequence may have been destroyed since Awake.
void CommonTutorialUiElement::Initialize() {
    if (_hasSequence && _sequence) _sequence->AnimateShow(nullptr, false);
}

void CommonTutorialUiElement::Dispose() {
    if (_hasSequence && _sequence) _sequence->Close();
}

// Reads the mask and canvas as they were set up, before ApplyInfo overwrites them. The record's
// own defaults for HasMask and SiblingType (false and Number) are replaced by the popup's content
// values; SiblingIndex stays 0.
void CommonTutorialMaskPopup::Create() {
    PopupBase::Create();
    _defaultUiInfo = CommonTutorialUiInfo{};
    _defaultUiInfo.HasMask = _hasMaskDefaultUiInfo;
    if (engine::Image* mask = _maskImage.Get()) {
        _defaultUiInfo.MaskSize = mask->rectTransform()->sizeDelta();
        _defaultUiInfo.MaskSprite = mask->sprite;
    }
    if (engine::Canvas* canvas = _canvas.Get()) _defaultUiInfo.SortingOrder = canvas->sortingOrder;
    _defaultUiInfo.SiblingType = _siblingTypeDefaultUiInfo;
}

void CommonTutorialMaskPopup::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    PopupBase::Initialize(data);
    // The show info reaches the popup as its base class, so the tutorial interface is looked up at
    // run time. Data of another kind, or without a config, leaves the popup's present artwork as
    // it is.
    auto* info = dynamic_cast<ICommonTutorialShowInfo*>(data.get());
    if (!info || !info->TutorialConfig()) return;
    const std::shared_ptr<CommonTutorialConfig>& config = info->TutorialConfig();
    // A popup initialised again without a hide in between would otherwise carry two artworks.
    DestroyElement();
    if (!config->Template()) {
        engine::Log::Error("CommonTutorialMaskPopup: tutorial '" + config->Key() + "' has no element template");
        return;
    }
    // Kept beyond the instantiation, because ApplyInfo reads the template's anchors and rotation
    // as fallbacks.
    _template = config->Template();
    engine::Transform* parent = _root ? static_cast<engine::Transform*>(_root.Get()) : transform();
    _tutorialUiElement = engine::Instantiate(_template.get(), parent, false);
    if (CommonTutorialUiElement* element = _tutorialUiElement.Get()) element->Initialize();
    if (config->UiInfos().empty()) {
        engine::Log::Error("CommonTutorialMaskPopup: tutorial '" + config->Key() + "' has no UI entries");
        return;
    }
    ApplyInfo(config->UiInfos().front());
}

// Can be called again for another entry while the artwork exists. Flags are bits: ApplyInfo 5 is
// Position (1) plus AnchorMin (4), so the position and minimum anchor come from the entry, while
// the maximum anchor (8) comes from the template.
void CommonTutorialMaskPopup::ApplyInfo(const CommonTutorialUiInfo& info) {
    CommonTutorialUiElement* element = _tutorialUiElement.Get();
    engine::RectTransform* rect = element ? element->Rect() : nullptr;
    engine::RectTransform* templateRect = _template ? _template->Rect() : nullptr;
    using F = CommonTutorialApplyInfo;
    if (rect) {
        // Anchors are set before the position, because an anchored position is measured from them.
        rect->SetAnchorMin(info.Has(F::AnchorMin) || !templateRect ? info.AnchorMin : templateRect->anchorMin());
        rect->SetAnchorMax(info.Has(F::AnchorMax) || !templateRect ? info.AnchorMax : templateRect->anchorMax());
        // Without this flag the element stays where it is and the mask is not moved;
        // PositionOffset alone has no effect. With both flags (1 + 128 = 129), position (100, 50,
        // 0) and offset (0, -20, 0) give (100, 30, 0). The anchored case drops z.
        if (info.Has(F::Position)) {
            engine::Vector3 position = info.Position;
            if (info.Has(F::PositionOffset)) position += info.PositionOffset;
            switch (info.PositionType) {
            case CommonTutorialPositionType::Global: rect->SetPosition(position); break;
            case CommonTutorialPositionType::Local: rect->SetLocalPosition(position); break;
            case CommonTutorialPositionType::Anchored: rect->SetAnchoredPosition({position.x, position.y}); break;
            case CommonTutorialPositionType::None: break;
            }
            // Has to follow the move, since the mask copies the element's position.
            RefreshMaskPosition();
        }
        if (info.Has(F::UiElementRotation))
            rect->SetLocalEulerAngles(info.UiElementRotation);
        else if (templateRect)
            rect->SetLocalRotation(templateRect->localRotation());
    }
    // Written on every call, so a sorting order from an earlier entry is undone when this one has
    // none.
    if (engine::Canvas* canvas = _canvas.Get())
        canvas->sortingOrder = info.Has(F::SortingOrder) ? info.SortingOrder : _defaultUiInfo.SortingOrder;
    // This one flag covers both the type and the index: an entry with SiblingType Last but without
    // the flag is placed by the popup's default.
    if (info.Has(F::SiblingIndex))
        SetSibling(info.SiblingType, info.SiblingIndex);
    else
        SetSibling(_defaultUiInfo.SiblingType, _defaultUiInfo.SiblingIndex);
    const bool hasMask = info.Has(F::HasMask) ? info.HasMask : _defaultUiInfo.HasMask;
    SwitchMask(hasMask);
    if (engine::Image* mask = _maskImage.Get()) {
        // The entry's size and sprite count only while the mask is on; with it off, the image goes
        // back to its defaults even if the entry flags them.
        mask->rectTransform()->SetSizeDelta(hasMask && info.Has(F::MaskSize) ? info.MaskSize : _defaultUiInfo.MaskSize);
        mask->sprite = hasMask && info.Has(F::MaskSprite) ? info.MaskSprite : _defaultUiInfo.MaskSprite;
        mask->SetAllDirty();
    }
}

void CommonTutorialMaskPopup::SwitchMask(bool hasMask) {
    if (SwitchableUiElementBase* switcher = _maskSwitcher.Get()) switcher->SwitchActivity(hasMask);
    if (AttachedSceneObject* attacher = _backgroundAttacher.Get()) attacher->Refresh();
}

// Copies the world position, so the two may have different parents. It is a single copy: if the
// element moves later, this has to be called again.
void CommonTutorialMaskPopup::RefreshMaskPosition() {
    CommonTutorialUiElement* element = _tutorialUiElement.Get();
    engine::Image* mask = _maskImage.Get();
    if (!element || !mask) return;
    mask->transform()->SetPosition(element->transform()->position());
}

// Moves the whole popup among its siblings, not the artwork inside it. The index matters only for
// Number.
void CommonTutorialMaskPopup::SetSibling(CommonTutorialSiblingType type, int index) {
    switch (type) {
    case CommonTutorialSiblingType::Number: transform()->SetSiblingIndex(index); break;
    case CommonTutorialSiblingType::Last: transform()->SetAsLastSibling(); break;
    case CommonTutorialSiblingType::First: transform()->SetAsFirstSibling(); break;
    }
}

void CommonTutorialMaskPopup::Hide() {
    PopupBase::Hide();
    DestroyElement();
}

void CommonTutorialMaskPopup::SwitchVisibility(bool isActive) {
    PopupBase::SwitchVisibility(isActive);
    // The artwork is switched on its own, since _root decides where it hangs.
    if (CommonTutorialUiElement* element = _tutorialUiElement.Get()) element->gameObject()->SetActive(isActive);
}

// The sequence is closed while its object still exists. Clearing the reference makes a repeated
// call harmless, as when OnDestroy follows Hide.
void CommonTutorialMaskPopup::DestroyElement() {
    if (CommonTutorialUiElement* element = _tutorialUiElement.Get()) {
        element->Dispose();
        engine::Destroy(element->gameObject());
    }
    _tutorialUiElement = nullptr;
}

void CommonTutorialMaskPopup::OnDestroy() {
    DestroyElement();
    PopupBase::OnDestroy();
}

QV_REFLECT_RECORD(CommonTutorialUiInfo)
    .Field("ApplyInfo", &CommonTutorialUiInfo::ApplyInfo)
    .Field("PositionType", &CommonTutorialUiInfo::PositionType)
    .Field("Position", &CommonTutorialUiInfo::Position)
    .Field("PositionOffset", &CommonTutorialUiInfo::PositionOffset)
    .Field("UiElementRotation", &CommonTutorialUiInfo::UiElementRotation)
    .Field("AnchorMin", &CommonTutorialUiInfo::AnchorMin)
    .Field("AnchorMax", &CommonTutorialUiInfo::AnchorMax)
    .Field("SortingOrder", &CommonTutorialUiInfo::SortingOrder)
    .Field("HasMask", &CommonTutorialUiInfo::HasMask)
    .Field("MaskSize", &CommonTutorialUiInfo::MaskSize)
    .Field("MaskSprite", &CommonTutorialUiInfo::MaskSprite)
    .Field("SiblingType", &CommonTutorialUiInfo::SiblingType)
    .Field("SiblingIndex", &CommonTutorialUiInfo::SiblingIndex);

// _tempUiInfo is not registered, so content cannot set it and it keeps the record's defaults.
QV_REFLECT_TYPE(CommonTutorialConfig, engine::ScriptableObject)
    .Field("Key", &CommonTutorialConfig::_key)
    .Field("AnalyticsKey", &CommonTutorialConfig::_analyticsKey)
    .Field("ShouldAwaitPopupsClose", &CommonTutorialConfig::_shouldAwaitPopupsClose)
    .Field("Type", &CommonTutorialConfig::_type)
    .Field("Template", &CommonTutorialConfig::_template)
    .Field("UiInfos", &CommonTutorialConfig::_uiInfos);

const engine::TypeRegistration CommonTutorialUiElement::reflection =
    engine::TypeBuilder<CommonTutorialUiElement, engine::Behaviour>()
        .Field("_rect", &CommonTutorialUiElement::_rect)
        .Field("_sequence", &CommonTutorialUiElement::_sequence);

// Only content fields are registered; the captured defaults, the artwork and the template are set
// at run time.
const engine::TypeRegistration CommonTutorialMaskPopup::reflection =
    engine::TypeBuilder<CommonTutorialMaskPopup, PopupBase>()
        .Field("_canvas", &CommonTutorialMaskPopup::_canvas)
        .Field("_root", &CommonTutorialMaskPopup::_root)
        .Field("_maskImage", &CommonTutorialMaskPopup::_maskImage)
        .Field("_backgroundAttacher", &CommonTutorialMaskPopup::_backgroundAttacher)
        .Field("_maskSwitcher", &CommonTutorialMaskPopup::_maskSwitcher)
        .Field("_hasMaskDefaultUiInfo", &CommonTutorialMaskPopup::_hasMaskDefaultUiInfo)
        .Field("_siblingTypeDefaultUiInfo", &CommonTutorialMaskPopup::_siblingTypeDefaultUiInfo);

} // namespace qv
