/*
 * Builds the settings elements from the container's list and passes show, hide and fold animations
 * on to them. Create places a copy of each entry's template under the root registered for its tag,
 * gives it its configuration and sets its place in the show stagger. It also makes itself the
 * settings button's controller, which is how a drop-down button reaches AnimateShow and
 * AnimateHide. Container and roots must therefore be set before Create.
 */
#include "ui/settings/CommonSettingsUiController.h"

#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/animated/DynamicUiElementsSequence.h"
#include "ui/layout/CustomContentSizeFitter.h"
#include "ui/settings/CommonSettingsContainer.h"
#include "ui/settings/CommonSettingsUiButton.h"
#include "ui/settings/CommonSettingsUiElement.h"

namespace qv {

namespace {
// Used for the error log only. A value outside the listed tags gives "?".
const char* TagName(CommonSettingsUiTag tag) {
    switch (tag) {
    case CommonSettingsUiTag::Default: return "Default";
    case CommonSettingsUiTag::Bottom: return "Bottom";
    case CommonSettingsUiTag::Top: return "Top";
    case CommonSettingsUiTag::Custom1: return "Custom1";
    case CommonSettingsUiTag::Custom2: return "Custom2";
    case CommonSettingsUiTag::Custom3: return "Custom3";
    }
    return "?";
}
} // namespace

// Only stores the data; no element is made until Create.
void CommonSettingsUiController::Setup(std::shared_ptr<CommonSettingsContainer> container, float delayBetweenElementsShow,
                                       std::vector<TagRoot> roots) {
    _container = std::move(container);
    _delayBetweenElementsShow = delayBetweenElementsShow;
    SetRoots(std::move(roots));
}

void CommonSettingsUiController::SetSettingsButton(CommonSettingsUiButton* button) { _settingsButton = button; }

// Replaces the earlier fitters instead of adding to them.
void CommonSettingsUiController::SetSizeFitters(std::vector<CustomContentSizeFitter*> fitters) {
    _sizeFitters.clear();
    for (CustomContentSizeFitter* fitter : fitters) _sizeFitters.emplace_back(fitter);
}

// Flattens the tag container into a plain list of tag and root pairs. SetRoots does the reverse,
// and together they serve as the reflected "_infos" property.
std::vector<CommonSettingsUiController::TagRoot> CommonSettingsUiController::Roots() const {
    std::vector<TagRoot> roots;
    for (const auto& info : _infos.Infos()) roots.push_back({info.State, info.Value.Root});
    return roots;
}

void CommonSettingsUiController::SetRoots(std::vector<TagRoot> roots) {
    std::vector<ValueContainer<UiInfo, CommonSettingsUiTag>::StateInfo> infos;
    for (const TagRoot& root : roots) infos.push_back({root.State, UiInfo{root.Root}});
    _infos.SetInfos(std::move(infos));
}

void CommonSettingsUiController::Create() {
    _uiElements.clear();
    if (_container) {
        int index = 0;
        for (const CommonSettingsContainerInfo& entry : _container->Infos()) {
            // The index counts skipped entries too, so the number in a log message is the entry's
            // position in the container's list.
            const int i = index++;
            CommonSettingsUiElement* source = entry.Element.Get();
            if (!source) {
                engine::Log::Error("CommonSettingsUiController " + gameObject()->GetName() + ": settings entry " +
                                   std::to_string(i) + " names no element template");
                // A faulty entry is logged and passed over, so the others are still created.
                continue;
            }
            // An element whose tag has no root would land at the top of the scene, outside the
            // settings screen, where it can never be seen or tapped in place.
            engine::RectTransform* root = _infos.GetValue(entry.UiTag).Root.Get();
            if (!root) {
                engine::Log::Error("CommonSettingsUiController " + gameObject()->GetName() + ": no root for the tag " +
                                   TagName(entry.UiTag) + "; settings entry " + std::to_string(i) + " is not created");
                continue;
            }
            CommonSettingsUiElement* element = engine::Instantiate(source, root);
            if (!element) continue;
            // The element gets its configuration before it joins the list, so Show and the
            // animations meet only initialised elements.
            element->Initialize(entry.Config);
            _uiElements.emplace_back(element);
            // The delay is set on the new copy, not on the template, and only if the element has a
            // show animation. With a delay of 0.1, entries 0, 1 and 2 start at 0, 0.1 and 0.2
            // seconds; if entry 1 is skipped, entry 2 still keeps 0.2.
            if (DynamicUiElementsSequence* show = element->ShowHideSequence().ShowAnimation())
                show->SequenceInfo().CommonDelay = _delayBetweenElementsShow * static_cast<float>(i);
        }
    }
    // Done even without a container, so the button knows its controller in that case too.
    if (CommonSettingsUiButton* button = _settingsButton.Get()) button->SetController(this);
}

// Returns a fresh list of the elements that still exist, in creation order. The loops below walk
// this copy, so a change to _uiElements during a call doesn't disturb them.
std::vector<CommonSettingsUiElement*> CommonSettingsUiController::UIElements() const {
    std::vector<CommonSettingsUiElement*> elements;
    for (const auto& ref : _uiElements)
        if (CommonSettingsUiElement* element = ref.Get()) elements.push_back(element);
    return elements;
}

void CommonSettingsUiController::Show() {
    for (CommonSettingsUiElement* element : UIElements()) element->Show();
    // The fitters come after the elements, so that they measure the content as it is once shown.
    for (const auto& ref : _sizeFitters)
        if (CustomContentSizeFitter* fitter = ref.Get()) fitter->Refresh();
}

void CommonSettingsUiController::Hide() {
    for (CommonSettingsUiElement* element : UIElements()) element->Hide();
}

// Plays the fold-out on elements that already exist; the drop-down button calls it when it opens,
// apart from the screen's own Show.
void CommonSettingsUiController::AnimateShow() {
    for (CommonSettingsUiElement* element : UIElements()) element->AnimateShow();
}

void CommonSettingsUiController::AnimateHide() {
    for (CommonSettingsUiElement* element : UIElements()) element->AnimateHide();
}

QV_REFLECT_RECORD(CommonSettingsUiController::TagRoot)
    .Field("State", &CommonSettingsUiController::TagRoot::State)
    .Field("Root", &CommonSettingsUiController::TagRoot::Root);

// The roots are registered as a property, so loaded values pass through SetRoots and reach the tag
// container; the other members are plain fields.
const engine::TypeRegistration CommonSettingsUiController::reflection =
    engine::TypeBuilder<CommonSettingsUiController, engine::Behaviour>()
        .Field("_container", &CommonSettingsUiController::_container)
        .Field("_delayBetweenElementsShow", &CommonSettingsUiController::_delayBetweenElementsShow)
        .Field("_sizeFitters", &CommonSettingsUiController::_sizeFitters)
        .Field("_settingsButton", &CommonSettingsUiController::_settingsButton)
        .Property("_infos", &CommonSettingsUiController::Roots, &CommonSettingsUiController::SetRoots);

} // namespace qv
