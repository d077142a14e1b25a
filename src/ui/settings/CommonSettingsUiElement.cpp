/*
 * Ties one settings entry to its button, its switchable and its two animation sequences.
 * Initialize stores the configuration and creates the sequences and the component caller; Show
 * then subscribes to the button and to the entry's behaviour, and Hide and OnDestroy drop both
 * subscriptions. A tap only calls the behaviour's Action. The look follows when the behaviour
 * raises OnStateChanged, which plays the change sequence and calls RefreshState at its end.
 */
#include "ui/settings/CommonSettingsUiElement.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/settings/CommonSettingsElementConfig.h"

namespace qv {

void CommonSettingsUiElement::Setup(engine::Button* button, SwitchableUiElementBase* switchable) {
    _button = button;
    _switchable = switchable;
}

CommonSettingsExtBase* CommonSettingsUiElement::Ext() const { return _config ? _config->Ext() : nullptr; }

void CommonSettingsUiElement::Initialize(std::shared_ptr<CommonSettingsElementConfig> config) {
    // Must come before _config is replaced: _listenedExt is a raw pointer into the old
    // configuration, which the assignment may free.
    StopListening();
    _config = std::move(config);
    if (!_componentCaller.Root()) _componentCaller.SetRoot(gameObject());
    _changeStateSequence.Create();
    _showHideSequence.Create();
    _componentCaller.Create();
}

void CommonSettingsUiElement::Show() {
    // Drops what an earlier Show subscribed, so two Shows in a row do not leave a handler attached
    // twice.
    StopListening();
    if (engine::Button* button = _button.Get()) {
        button->onClick.Subscribe(this, &CommonSettingsUiElement::OnButtonClicked);
        _listenedButton = button;
    }
    _componentCaller.Show();
    CommonSettingsExtBase* ext = Ext();
    if (ext) {
        ext->OnStateChanged.Subscribe(this, &CommonSettingsUiElement::ExtOnOnStateChanged);
        _listenedExt = ext;
    }
    // The state may have changed while nothing was subscribed, so the switchable and the change
    // sequence are both set from the current value.
    RefreshState();
    if (ext && ext->State())
        _changeStateSequence.ForceShow();
    else
        _changeStateSequence.ForceHide();
}

// Unsubscribes from the objects recorded by Show, not from _button and Ext(), which Setup or
// Initialize may have replaced since. Clearing both records makes a second call do nothing.
void CommonSettingsUiElement::StopListening() {
    if (engine::Button* button = _listenedButton.Get()) button->onClick.Unsubscribe(this, &CommonSettingsUiElement::OnButtonClicked);
    _listenedButton.Reset();
    if (_listenedExt) _listenedExt->OnStateChanged.Unsubscribe(this, &CommonSettingsUiElement::ExtOnOnStateChanged);
    _listenedExt = nullptr;
}

void CommonSettingsUiElement::Hide() {
    StopListening();
    _changeStateSequence.Close();
    _showHideSequence.Close();
    _componentCaller.Hide();
}

void CommonSettingsUiElement::OnDestroy() { StopListening(); }

void CommonSettingsUiElement::AnimateShow() { _showHideSequence.Show(nullptr, false); }

void CommonSettingsUiElement::AnimateHide() { _showHideSequence.Hide(nullptr, false); }

void CommonSettingsUiElement::RefreshState() {
    CommonSettingsExtBase* ext = Ext();
    if (SwitchableUiElementBase* switchable = _switchable.Get()) switchable->SwitchActivity(ext && ext->State());
}

void CommonSettingsUiElement::OnButtonClicked() {
    if (CommonSettingsExtBase* ext = Ext()) ext->Action();
}

void CommonSettingsUiElement::ExtOnOnStateChanged(bool isActive) {
    // The look changes when the change animation ends.
    engine::Ref<CommonSettingsUiElement> self(this);
    // The callback keeps a Ref instead of this, since the element may be destroyed before the
    // animation ends. RefreshState reads the state anew, so a later flip is not overwritten with
    // an old value.
    auto refresh = [self] {
        if (CommonSettingsUiElement* element = self.Get()) element->RefreshState();
    };
    if (isActive)
        _changeStateSequence.Show(refresh, false);
    else
        _changeStateSequence.Hide(refresh, false);
}

const engine::TypeRegistration CommonSettingsUiElement::reflection =
    engine::TypeBuilder<CommonSettingsUiElement, engine::Behaviour>()
        .Field("_button", &CommonSettingsUiElement::_button)
        .Field("_switchable", &CommonSettingsUiElement::_switchable)
        .Field("_showHideSequence", &CommonSettingsUiElement::_showHideSequence)
        .Field("_changeStateSequence", &CommonSettingsUiElement::_changeStateSequence)
        .Field("_componentCaller", &CommonSettingsUiElement::_componentCaller);

} // namespace qv
