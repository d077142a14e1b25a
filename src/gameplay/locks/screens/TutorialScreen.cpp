/*
 * Runs a lock's tutorial from setup to close. Initialize keeps the show data and picks the
 * artwork, Show starts listening to the close button, and a press hands control to the callback in
 * that data; Hide and OnDestroy stop the listening. The first press uses the callback up, so
 * another run needs one set anew.
 */
#include "gameplay/locks/screens/TutorialScreen.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/controls/DelayedShowUiElement.h"

namespace qv {

void TutorialScreen::TutorialInfo::SwitchVisibility(bool isActive) const {
    if (engine::GameObject* go = CurrentTutorialObject.Get()) go->SetActive(isActive);
}

void TutorialScreen::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    ScreenBase::Initialize(data);
    auto info = std::dynamic_pointer_cast<TutorialShowInfo>(data);
    // Data of another kind, or none, leaves the artwork and any data kept earlier as they were.
    if (!info) return;
    _tutorialShowInfo = info;
    // Every entry is switched, not just the match, so that artwork left on by an earlier tutorial
    // goes off.
    for (const TutorialInfo& entry : _tutorialInfos) {
        const bool matches = entry.Type == info->Type;
        entry.SwitchVisibility(matches);
        if (matches)
            if (DelayedShowUiElement* element = _delayedShowUiElement.Get())
                element->ShowElement(entry.DelayToShowCloseButton, element->DurationToShowButton());
    }
}

void TutorialScreen::Show() {
    ScreenBase::Show();
    engine::Button* button = _closeButton.Get();
    // The token guards against a second subscription when Show runs twice without a Hide.
    if (!button || _closeToken) return;
    _listened = button;
    engine::Ref<TutorialScreen> self(this);
    _closeToken = button->onClick.Subscribe([self] {
        if (self) self->OnCloseButtonClicked();
    });
}

void TutorialScreen::Hide() {
    ScreenBase::Hide();
    StopListening();
}

void TutorialScreen::StopListening() {
    if (_closeToken && _listened) _listened->onClick.Unsubscribe(_closeToken);
    _closeToken = 0;
    _listened = nullptr;
}

void TutorialScreen::OnCloseButtonClicked() {
    if (!_tutorialShowInfo || !_tutorialShowInfo->Callback) return;
    // A second press before the lock screen replaces this one shows nothing twice.
    auto callback = std::move(_tutorialShowInfo->Callback);
    // A moved-from std::function may still hold something, so it is emptied explicitly for the
    // test above to work. This comes before the call, so a press arriving while the callback runs
    // already finds nothing to do.
    _tutorialShowInfo->Callback = nullptr;
    callback();
}

void TutorialScreen::OnDestroy() {
    StopListening();
    ScreenBase::OnDestroy();
}

QV_REFLECT_RECORD(TutorialScreen::TutorialInfo)
    .Field("Type", &TutorialScreen::TutorialInfo::Type)
    .Field("DelayToShowCloseButton", &TutorialScreen::TutorialInfo::DelayToShowCloseButton)
    .Field("CurrentTutorialObject", &TutorialScreen::TutorialInfo::CurrentTutorialObject);

const engine::TypeRegistration TutorialScreen::reflection =
    engine::TypeBuilder<TutorialScreen, ScreenBase>()
        .Field("_tutorialInfos", &TutorialScreen::_tutorialInfos)
        .Field("_delayedShowUiElement", &TutorialScreen::_delayedShowUiElement)
        .Field("_closeButton", &TutorialScreen::_closeButton);

} // namespace qv
