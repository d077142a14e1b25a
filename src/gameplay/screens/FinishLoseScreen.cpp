/*
 * Turns a tap on the button into one level restart. Show subscribes the click and plays the
 * optional sound. The click, Hide and OnDestroy all go through Unwire, which drops the
 * subscription, so the button does nothing more until the next Show.
 */
#include "gameplay/screens/FinishLoseScreen.h"

#include "audio/SfxAudioSystem.h"
#include "core/content/ConfigLookup.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "services/haptics/TapticManager.h"

namespace qv {

void FinishLoseScreen::Show() {
    ScreenBase::Show();
    // A Show with no Hide before it would otherwise subscribe twice and lose the first token.
    Unwire();
    if (engine::Button* button = _nextButton.Get()) {
        _wired = button;
        engine::Ref<FinishLoseScreen> self(this);
        _token = button->onClick.Subscribe([self] {
            if (self) self->OnRestartClicked();
        });
    }
    if (_showSound) SfxAudioSystem::Instance()->Play(_showSound);
}

void FinishLoseScreen::Hide() {
    ScreenBase::Hide();
    Unwire();
}

void FinishLoseScreen::OnRestartClicked() {
    // One restart per showing: a second tap before the rebuild would restart twice.
    Unwire();
    if (LevelsManager* manager = LevelsManager::Get()) manager->RestartLevel(SnakeCaseScreenName());
    if (auto taptic = ConfigLookup::Get<TapticSettings>()) TapticManager::Instance()->Impact(taptic->RestartButtonFeedBack());
}

// Works on the button that was subscribed rather than on _nextButton, which is public and can
// change. A repeated call finds _wired empty and does nothing.
void FinishLoseScreen::Unwire() {
    if (engine::Button* button = _wired.Get()) button->onClick.Unsubscribe(_token);
    _wired = nullptr;
    _token = 0;
}

void FinishLoseScreen::OnDestroy() {
    Unwire();
    ScreenBase::OnDestroy();
}

const engine::TypeRegistration FinishLoseScreen::reflection =
    engine::TypeBuilder<FinishLoseScreen, ScreenBase>()
        .Field("_nextButton", &FinishLoseScreen::_nextButton)
        .Field("_showSound", &FinishLoseScreen::_showSound);

} // namespace qv
