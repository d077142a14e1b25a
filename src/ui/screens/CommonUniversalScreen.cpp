/*
 * Ties the overlay's show and hide to a game state subscription, and routes currency requests to
 * panels. A show from the inactive state initialises the screen with its own record, shows it,
 * then subscribes and passes on the current state; hiding or destroying it ends the subscription.
 * Currency calls look their panel up by type in the authored list.
 */
#include "ui/screens/CommonUniversalScreen.h"

#include "core/state/GameStateManager.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/currency/CurrencyUiController.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

CommonUniversalScreen::CommonUniversalScreen() : _showDataRecord(std::make_shared<CommonUniversalScreenShowData>()) {}

void CommonUniversalScreen::Show() {
    // Shown already, or still hiding: the show then runs again when the hide has ended.
    if (IsActive) {
        ScreenBase::Show();
        return;
    }
    // ShowData is virtual, so a subclass can supply its own record here; any record given to an
    // earlier Initialize is followed by this one.
    Initialize(ShowData());
    ScreenBase::Show();
    // Clears a subscription left from an earlier show, so one state change is not delivered twice.
    UnsubscribeGameState();
    if (GameStateManager* states = GameStateManager::Instance()) {
        // Remembered so that unsubscribing goes to the manager that was subscribed to, without
        // asking for the instance again.
        _states = states;
        states->OnGameStateChanged.Subscribe(this, &CommonUniversalScreen::OnGameStateChanged);
        GameStateChanged(states->GetGameState());
    }
}

void CommonUniversalScreen::Hide() {
    ScreenBase::Hide();
    UnsubscribeGameState();
}

void CommonUniversalScreen::OnDestroy() {
    UnsubscribeGameState();
    ScreenBase::OnDestroy();
}

void CommonUniversalScreen::OnGameStateChanged(GameState state) { GameStateChanged(state); }

void CommonUniversalScreen::UnsubscribeGameState() {
    if (GameStateManager* states = _states.Get())
        states->OnGameStateChanged.Unsubscribe(this, &CommonUniversalScreen::OnGameStateChanged);
    _states.Reset();
}

// Compares types exactly and copies the match out; without a match it returns false and leaves
// entry untouched.
bool CommonUniversalScreen::TryGetCurrency(const std::string& type, CustomCurrencyAnimateInfo& entry) const {
    for (const CustomCurrencyAnimateInfo& info : _currencyInfos) {
        if (info.Type != type) continue;
        entry = info;
        return true;
    }
    return false;
}

void CommonUniversalScreen::PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                                                  std::function<void()> animationCallback,
                                                  std::function<void()> firstCollideCallback) {
    if (ScreensManager* screens = ScreensManager::Instance()) screens->RefreshSiblingIndexes();
    CustomCurrencyAnimateInfo entry;
    // An entry whose panel reference is empty is treated like a missing type, so both take the
    // fallback that runs the callbacks.
    if (!TryGetCurrency(type, entry) || !entry.UiController) {
        engine::Log::Error("CommonUniversalScreen: no currency panel for the type '" + type + "'");
        if (firstCollideCallback) firstCollideCallback();
        if (animationCallback) animationCallback();
        return;
    }
    // The callbacks are handed over to the panel here, so this method must not call them
    // afterwards.
    entry.UiController->PlayCurrencyAnimation(spawnInfo, std::move(animationCallback), std::move(firstCollideCallback));
}

void CommonUniversalScreen::BounceCurrency(const std::string& type) {
    CustomCurrencyAnimateInfo entry;
    if (TryGetCurrency(type, entry) && entry.UiController) entry.UiController->Bounce(nullptr, "");
}

void CommonUniversalScreen::SwitchPanelActivity(const std::string& type, bool isActive) {
    CustomCurrencyAnimateInfo entry;
    if (TryGetCurrency(type, entry) && entry.UiController) entry.UiController->SwitchActivity(isActive);
}

QV_REFLECT_RECORD(CustomCurrencyAnimateInfo)
    .Field("Type", &CustomCurrencyAnimateInfo::Type)
    .Field("UiController", &CustomCurrencyAnimateInfo::UiController);

const engine::TypeRegistration CommonUniversalScreen::reflection =
    engine::TypeBuilder<CommonUniversalScreen, ScreenBase>().Field("_currencyInfos", &CommonUniversalScreen::_currencyInfos);

} // namespace qv
