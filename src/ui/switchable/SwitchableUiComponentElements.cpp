/*
 * Applies an on/off state to different targets: a button, a group of other switchables, lists of
 * behaviours and scale components, an animator, or the impact a button carries. The SetActivity
 * methods here skip targets and list entries that are not set. The OnValidate methods fill an
 * empty reference through GetComponent and leave an assigned one alone. The registrations at the
 * end list the authored fields.
 */
#include "ui/switchable/SwitchableUiComponentElements.h"

#include "core/content/ScriptableImpactInfo.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/buttons/DynamicScaleComponent.h"
#include "ui/buttons/FeedbackButtons.h"

namespace qv {

void SwitchableUiButtonElement::SetActivity(bool isActive) {
    if (!_button) return;
    // The modes differ in reach. Enabling switches the button component, Interactable changes only
    // its flag and leaves the component enabled, and Activity switches the whole game object,
    // along with whatever else sits on it. None leaves the button untouched.
    switch (_switchType) {
    case SwitchType::Enabling: _button->SetEnabled(isActive); break;
    case SwitchType::Interactable: _button->interactable = isActive; break;
    case SwitchType::Activity: _button->gameObject()->SetActive(isActive); break;
    case SwitchType::None: break;
    }
}

// Fills only an empty reference, so a button assigned from another object is kept.
void SwitchableUiButtonElement::OnValidate() {
    if (!_button) _button = GetComponent<engine::Button>();
}

void SwitchableUiGroupElement::SetActivity(bool isActive) {
    // A copy: an entry may change the list it is switched from.
    const auto elements = _switchableUiElements;
    // Walking the copy fixes the set for this pass: an entry added meanwhile is not switched, and
    // one removed meanwhile still is while it exists.
    for (const auto& element : elements)
        if (element) element->SwitchActivity(isActive);
}

// Switches the listed components only; their game objects stay as they are.
void SwitchableUiBehaviourElement::SetActivity(bool isActive) {
    for (const auto& behaviour : _behaviours)
        if (behaviour) behaviour->SetEnabled(isActive);
}

// Touches the scale components alone, so a button beside them keeps its own enabled state.
void SwitchableUiDynamicScaleButtonElement::SetActivity(bool isActive) {
    for (const auto& component : _dynamicScaleComponents)
        if (component) component->SetEnabled(isActive);
}

void SwitchableUiAnimator::SetActivity(bool isActive) {
    if (!_animator) return;
    _animator->SetEnabled(isActive);
    // Switching off ends here: the animator is disabled but not rebound.
    if (!isActive) return;
    // Runs after enabling, so that each switch-on starts the animator afresh. Update(0) evaluates
    // it with no time passing, which applies the starting pose now instead of leaving the old one
    // until the next frame.
    _animator->Rebind();
    _animator->Update(0);
}

void SwitchableUiAnimator::OnValidate() {
    if (!_animator) _animator = GetComponent<engine::Animator>();
}

// The button is not disabled here; the state only picks which impact it carries. The chosen impact
// is passed on without a check, so an unset _disableImpact is handed over as it is.
void SwitchableUiImpactButtonElement::SetActivity(bool isActive) {
    if (_impactButton) _impactButton->SetImpactInfo(isActive ? _enableImpact : _disableImpact);
}

void SwitchableUiImpactButtonElement::OnValidate() {
    if (!_impactButton) _impactButton = GetComponent<ImpactButton>();
}

// Follows the same rule as the impact button element, but for ImpactScriptableButton; a change to
// the rule has to be made in both.
void SwitchableUiImpactScriptableButtonElement::SetActivity(bool isActive) {
    if (_impactButton) _impactButton->SetImpactInfo(isActive ? _enableImpact : _disableImpact);
}

// Looks for an ImpactScriptableButton, so an ImpactButton on the same object does not fill the
// reference unless it is one.
void SwitchableUiImpactScriptableButtonElement::OnValidate() {
    if (!_impactButton) _impactButton = GetComponent<ImpactScriptableButton>();
}

// _switchType is registered with the button because it decides what SetActivity changes on it.
const engine::TypeRegistration SwitchableUiButtonElement::reflection =
    engine::TypeBuilder<SwitchableUiButtonElement, SwitchableUiElementBase>()
        .Field("_button", &SwitchableUiButtonElement::_button)
        .Field("_switchType", &SwitchableUiButtonElement::_switchType);

const engine::TypeRegistration SwitchableUiGoElement::reflection =
    engine::TypeBuilder<SwitchableUiGoElement, SwitchableUiElementBase>().Field(
        "_sceneObjectsSwitcher", &SwitchableUiGoElement::_sceneObjectsSwitcher);

const engine::TypeRegistration SwitchableUiGroupElement::reflection =
    engine::TypeBuilder<SwitchableUiGroupElement, SwitchableUiElementBase>().Field(
        "_switchableUiElements", &SwitchableUiGroupElement::_switchableUiElements);

const engine::TypeRegistration SwitchableUiBehaviourElement::reflection =
    engine::TypeBuilder<SwitchableUiBehaviourElement, SwitchableUiElementBase>().Field(
        "_behaviours", &SwitchableUiBehaviourElement::_behaviours);

const engine::TypeRegistration SwitchableUiDynamicScaleButtonElement::reflection =
    engine::TypeBuilder<SwitchableUiDynamicScaleButtonElement, SwitchableUiElementBase>().Field(
        "_dynamicScaleComponents", &SwitchableUiDynamicScaleButtonElement::_dynamicScaleComponents);

const engine::TypeRegistration SwitchableUiAnimator::reflection =
    engine::TypeBuilder<SwitchableUiAnimator, SwitchableUiElementBase>().Field("_animator",
                                                                               &SwitchableUiAnimator::_animator);

const engine::TypeRegistration SwitchableUiImpactButtonElement::reflection =
    engine::TypeBuilder<SwitchableUiImpactButtonElement, SwitchableUiElementBase>()
        .Field("_impactButton", &SwitchableUiImpactButtonElement::_impactButton)
        .Field("_enableImpact", &SwitchableUiImpactButtonElement::_enableImpact)
        .Field("_disableImpact", &SwitchableUiImpactButtonElement::_disableImpact);

// The field names match those of the registration above but belong to a separate type, so a field
// added to one does not appear in the other.
const engine::TypeRegistration SwitchableUiImpactScriptableButtonElement::reflection =
    engine::TypeBuilder<SwitchableUiImpactScriptableButtonElement, SwitchableUiElementBase>()
        .Field("_impactButton", &SwitchableUiImpactScriptableButtonElement::_impactButton)
        .Field("_enableImpact", &SwitchableUiImpactScriptableButtonElement::_enableImpact)
        .Field("_disableImpact", &SwitchableUiImpactScriptableButtonElement::_disableImpact);

} // namespace qv
