/*
 * Shows a fever gauge and passes taps on its button to it. Initialize subscribes to the gauge's
 * five events and to the button; the handlers then set the fill, switch the ready, active and
 * empty elements, and start the animations. While a fever runs, _activationImpl draws its timer.
 * CreateSetup has to run before the first fever for the animations to be used, and Dispose undoes
 * the subscriptions before a new gauge, on destruction, or when the owner asks.
 */
#include "economy/fever/FeverModeUiElement.h"

#include "economy/fever/FeverModeActivationUi.h"
#include "economy/fever/FeverModeInfo.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/ScreenBaseShowInfo.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/tweens/UiTweenTypes.h"

namespace qv {

// Starting with the kind that draws nothing gives a view with no other kind set a valid object to
// call.
FeverModeUiElement::FeverModeUiElement() : _activationImpl(std::make_shared<FeverModeActivationUiNone>()) {}

FeverModeUiElement::~FeverModeUiElement() { Dispose(); }

void FeverModeUiElement::OnDestroy() {
    Dispose();
    engine::Behaviour::OnDestroy();
}

void FeverModeUiElement::Switch(const engine::Ref<SwitchableUiElementBase>& element, bool isActive) {
    if (SwitchableUiElementBase* target = element.Get()) target->SwitchActivity(isActive);
}

void FeverModeUiElement::CreateSetup() {
    // The two animations work as a pair: with only one set, neither plays and the active element
    // is switched directly.
    _hasActivationDynamic = _activateDynamic && _activateHideDynamic;
    if (!_hasActivationDynamic) return;
    _activateDynamic->Setup();
    _activateHideDynamic->Setup();
}

void FeverModeUiElement::Initialize(const std::shared_ptr<FeverModeInfo>& info) {
    // The same view can be given a new gauge again and again; without this the handlers would pile
    // up. A null gauge leaves the view detached.
    Dispose();
    if (!info) return;
    _info = info;
    // Dispose matches these tokens by position, from 0 for progress to 4 for emptied. A new event
    // needs a place in both lists and a change to the size tested there.
    _tokens = {info->OnProgressUpdated.Subscribe([this] { OnProgress(); }),
               info->OnReadyToActivate.Subscribe([this] { OnReady(); }),
               info->OnActivated.Subscribe([this] { OnActivated(); }),
               info->OnFinished.Subscribe([this] { OnFinished(); }),
               info->OnActivationCountEmptied.Subscribe([this] { OnEmptied(); })};
    if (engine::Button* button = _activateButton.Get()) _buttonToken = button->onClick.Subscribe([this] { OnActivateClicked(); });
    // Dispose leaves the elements as they were, so the active and ready states of the last gauge
    // are cleared here.
    Switch(_activateSwitchable, false);
    Switch(_readyActivateSwitchable, false);
    Switch(_emptySwitchable, info->ActivationCountLeft() <= 0);
    // The gauge as it stands: a view handed a new gauge would otherwise keep the last one's fill
    // until the new one first moves.
    OnProgress();
}

void FeverModeUiElement::Dispose() {
    // If the gauge is already gone, its events went with it and only the tokens are left to drop.
    if (auto info = _info.lock(); info && _tokens.size() == 5) {
        info->OnProgressUpdated.Unsubscribe(_tokens[0]);
        info->OnReadyToActivate.Unsubscribe(_tokens[1]);
        info->OnActivated.Unsubscribe(_tokens[2]);
        info->OnFinished.Unsubscribe(_tokens[3]);
        info->OnActivationCountEmptied.Unsubscribe(_tokens[4]);
    }
    _tokens.clear();
    _info.reset();
    if (engine::Button* button = _activateButton.Get(); button && _buttonToken) button->onClick.Unsubscribe(_buttonToken);
    _buttonToken = 0;
    // Stops the timer drawing as well, in case the view is released in the middle of a fever.
    if (_activationImpl) _activationImpl->Dispose();
}

void FeverModeUiElement::OnProgress() {
    auto info = _info.lock();
    // A gauge at 30 of 120 fills the image to 0.25.
    if (engine::Image* image = _progressImage.Get(); image && info) image->SetFillAmount(info->RelativeValue());
}

// For a gauge that activates itself, OnActivated turns this off again within the same change of
// value.
void FeverModeUiElement::OnReady() { Switch(_readyActivateSwitchable, true); }

void FeverModeUiElement::OnEmptied() { Switch(_emptySwitchable, true); }

void FeverModeUiElement::OnActivated() {
    auto info = _info.lock();
    // The gauge sets its timer before it raises the activated event, so the timer is there to be
    // read.
    if (_activationImpl && info) _activationImpl->Initialize(info->ActivationTimer());
    Switch(_readyActivateSwitchable, false);
    Switch(_activateSwitchable, true);
    if (_hasActivationDynamic && _activateDynamic)
        _activateDynamic->StartAnimation(AnimationTargetValueType::Start, AnimationTargetValueType::Target);
}

void FeverModeUiElement::OnFinished() {
    if (_activationImpl) _activationImpl->Dispose();
    Switch(_readyActivateSwitchable, false);
    // Without the hide animation the active element goes off at once; with it, the element stays
    // on until the animation's callback.
    if (!_hasActivationDynamic || !_activateHideDynamic) {
        Switch(_activateSwitchable, false);
        return;
    }
    engine::Ref<FeverModeUiElement> self(this);
    _activateHideDynamic->StartAnimation(AnimationTargetValueType::Start, AnimationTargetValueType::Target, [self] {
        // The view may be destroyed before the animation ends, so the callback tests its reference
        // first.
        if (self) Switch(self->_activateSwitchable, false);
    });
}

void FeverModeUiElement::OnActivateClicked() {
    // The gauge itself refuses a fever that is not ready, so a tap in the wrong moment does nothing.
    if (auto info = _info.lock()) info->Activate();
}

void FeverModeScreenUiElement::Initialize(const ScreenBaseShowInfo* info) {
    // Show data that offers no fever gauge leaves the view as it stands, neither bound nor
    // disposed. The base name is needed because this overload hides the one that takes a gauge.
    if (const auto* feverInfo = dynamic_cast<const IFeverModeScreenInfo*>(info)) FeverModeUiElement::Initialize(feverInfo->FeverInfo());
}

// _activationImpl is registered too, so content can put a bar or a time text in place of the
// default kind.
const engine::TypeRegistration FeverModeUiElement::reflection =
    engine::TypeBuilder<FeverModeUiElement, engine::Behaviour>()
        .Field("_progressImage", &FeverModeUiElement::_progressImage)
        .Field("_activateSwitchable", &FeverModeUiElement::_activateSwitchable)
        .Field("_readyActivateSwitchable", &FeverModeUiElement::_readyActivateSwitchable)
        .Field("_emptySwitchable", &FeverModeUiElement::_emptySwitchable)
        .Field("_activateDynamic", &FeverModeUiElement::_activateDynamic)
        .Field("_activateHideDynamic", &FeverModeUiElement::_activateHideDynamic)
        .Field("_activateButton", &FeverModeUiElement::_activateButton)
        .Field("_activationImpl", &FeverModeUiElement::_activationImpl);

const engine::TypeRegistration FeverModeScreenUiElement::reflection =
    engine::TypeBuilder<FeverModeScreenUiElement, FeverModeUiElement>();

} // namespace qv
