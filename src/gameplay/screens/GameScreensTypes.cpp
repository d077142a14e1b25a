// Content registrations of the game's screens, and the buttons of the menu and finish screens.
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/MenuScreen.h"
#include "gameplay/screens/ReviveScreen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"

namespace qv {

namespace {
// Subscribes `action` to the button's click while the screen is shown; the handler holds the
// screen weakly.
template <typename S, typename F>
void Wire(S* screen, engine::Ref<engine::Button>& wired, engine::SubscriptionToken& token,
          engine::Button* button, F action) {
    if (token || !button) return;
    engine::Ref<S> self(screen);
    token = button->onClick.Subscribe([self, action] {
        if (self) action(*self);
    });
    wired = button;
}
void Unwire(engine::Ref<engine::Button>& wired, engine::SubscriptionToken& token) {
    if (token && wired) wired->onClick.Unsubscribe(token);
    token = 0;
    wired = nullptr;
}
} // namespace

void MenuScreen::Show() {
    ScreenBase::Show();
    Wire(this, _wiredStart, _startToken, _startButton.Get(), [](MenuScreen&) {
        if (LevelsManager* levels = LevelsManager::Get()) levels->StartLevel();
    });
}
void MenuScreen::Hide() {
    ScreenBase::Hide();
    Unwire(_wiredStart, _startToken);
}
void MenuScreen::OnDestroy() {
    Unwire(_wiredStart, _startToken);
    ScreenBase::OnDestroy();
}

void FinishWinScreen::Show() {
    ScreenBase::Show();
    Wire(this, _wired, _token, _nextButton.Get(), [](FinishWinScreen& screen) {
        Unwire(screen._wired, screen._token); // one next level per show
        if (LevelsManager* levels = LevelsManager::Get()) (void)levels->CreateLevel(nullptr);
    });
}
void FinishWinScreen::Hide() {
    ScreenBase::Hide();
    Unwire(_wired, _token);
}
void FinishWinScreen::OnDestroy() {
    Unwire(_wired, _token);
    ScreenBase::OnDestroy();
}

void FinishLoseScreen::Show() {
    ScreenBase::Show();
    Wire(this, _wired, _token, _nextButton.Get(), [](FinishLoseScreen& screen) {
        Unwire(screen._wired, screen._token);
        if (LevelsManager* levels = LevelsManager::Get()) levels->RestartLevel(screen.SnakeCaseScreenName());
    });
}
void FinishLoseScreen::Hide() {
    ScreenBase::Hide();
    Unwire(_wired, _token);
}
void FinishLoseScreen::OnDestroy() {
    Unwire(_wired, _token);
    ScreenBase::OnDestroy();
}

QV_REFLECT_TYPE(MenuScreen, ScreenBase).Field("_startButton", &MenuScreen::_startButton);
QV_REFLECT_TYPE(GameScreen, ScreenBase);
QV_REFLECT_TYPE(ReviveScreen, ScreenBase);
QV_REFLECT_TYPE(FinishWinScreen, ScreenBase).Field("_nextButton", &FinishWinScreen::_nextButton);
QV_REFLECT_TYPE(FinishLoseScreen, ScreenBase).Field("_nextButton", &FinishLoseScreen::_nextButton);

} // namespace qv
