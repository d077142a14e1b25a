/*
 * Moves the player between the menu, the hub and its feature screens, and guards the way into the
 * chest room. Screens attach their button actions in Show and release them in Hide through
 * ScreenButtonBinding, so a hidden screen does not react to taps. Navigation goes through
 * ScreensManager by screen type, while the chest room is opened by a class name taken from
 * content. Showing the idle screen also makes the controller check whether its popup is due.
 */
#include "economy/idle/MonetizationScreens.h"

#include "economy/chests/room/ChestRoomManager.h"
#include "economy/chests/room/ChestRoomScreenBase.h"
#include "economy/idle/IdleController.h"
#include "gameplay/screens/MenuScreen.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

// Holds at most one subscription: any earlier one is released first, even when the new button is
// missing and nothing is bound in its place.
void ScreenButtonBinding::Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    Unbind();
    engine::Button* target = button.Get();
    if (!target) return;
    _button = button;
    _token = target->onClick.Subscribe(std::move(action));
}

// Clearing the token and the reference makes a second call harmless, which matters because Hide
// and the destructor can both get here.
void ScreenButtonBinding::Unbind() {
    if (engine::Button* button = _button.Get(); button && _token) button->onClick.Unsubscribe(_token);
    _token = 0;
    _button = {};
}

void MonetizationUiScreen::Create() {
    ScreenBase::Create();
    // The result is dropped: the call is made for its effect of reaching the controller before any
    // idle screen is shown.
    IdleController::Instance();
}

// The chest room button's state is worked out once per Show, so a change in keys while the hub
// stays open appears at the next Show. An empty popup name also disables the button.
void MonetizationUiScreen::Show() {
    ScreenBase::Show();
    engine::Ref<MonetizationUiScreen> self(this);
    _idle.Bind(idleButton, [self] {
        if (self) self->ShowIdleScreen();
    });
    _chestRoom.Bind(chestRoomButton, [self] {
        if (self) self->ShowChestRoom();
    });
    // The room costs its keys: the button takes taps only while they suffice.
    if (engine::Button* button = chestRoomButton.Get())
        button->interactable = !chestRoomPopupType.IsEmpty() && ChestRoomManager::Instance()->CanShowScreen();
    _menu.Bind(menuButton, [self] {
        if (self) self->ShowMenu();
    });
}

// There is no OnDestroy here: if the screen goes without a Hide, the destructors of the three
// bindings release the buttons.
void MonetizationUiScreen::Hide() {
    _idle.Unbind();
    _chestRoom.Unbind();
    _menu.Unbind();
    ScreenBase::Hide();
}

void MonetizationUiScreen::ShowIdleScreen() { ScreensManager::Instance()->ShowScreen<IdleMainExampleUi>(); }

// The button's state may be out of date by the time of the tap, so the name is tested again and
// the room's entry decides on the keys. Both refusals are logged and leave the hub as it is.
void MonetizationUiScreen::ShowChestRoom() {
    // The chest room's popup belongs to the chest room; the hub names its class in content.
    if (chestRoomPopupType.IsEmpty()) {
        engine::Log::Warning("MonetizationUiScreen: no chest room popup is named; the chest room button does nothing");
        return;
    }
    // Through the room's own entry, which checks and spends the keys before the popup shows.
    if (!ChestRoomScreenBase::TryShowNamed(chestRoomPopupType.Name()))
        engine::Log::Info("MonetizationUiScreen: the chest room stays closed (too few keys)");
}

void MonetizationUiScreen::ShowMenu() { ScreensManager::Instance()->ShowScreen<MenuScreen>(); }

void MonetizationBaseScreen::Show() {
    ScreenBase::Show();
    // The action captures nothing of this screen, so it needs no check that the screen still
    // exists.
    _close.Bind(closeButton, [] { ScreensManager::Instance()->ShowScreen<MonetizationUiScreen>(); });
}

void MonetizationBaseScreen::Hide() {
    _close.Unbind();
    ScreenBase::Hide();
}

void MonetizationBaseScreen::OnDestroy() {
    _close.Unbind();
    ScreenBase::OnDestroy();
}

void IdleMainExampleUi::Show() {
    MonetizationBaseScreen::Show();
    // Runs after the base Show, so the screen is up and its close button bound before a popup can
    // appear. The check is repeated at every Show.
    IdleController::Instance()->CheckIdlePopup();
}

void MonetizationController::Initialize() {
    SingletonComponent<MonetizationController>::Initialize();
    IdleController::Instance();
    // The hub comes last, after the singleton's own setup and the idle controller, which the hub
    // and its screens use.
    ScreensManager::Instance()->ShowScreen<MonetizationUiScreen>();
}

void MonetizationHubButton::Click() {
    ButtonBase::Click();
    ScreensManager::Instance()->ShowScreen<MonetizationUiScreen>();
}

const engine::TypeRegistration MonetizationUiScreen::reflection =
    engine::TypeBuilder<MonetizationUiScreen, ScreenBase>()
        .Field("idleButton", &MonetizationUiScreen::idleButton)
        .Field("dailyMissionsButton", &MonetizationUiScreen::dailyMissionsButton)
        .Field("chestRoomButton", &MonetizationUiScreen::chestRoomButton)
        .Field("chooseRewardButton", &MonetizationUiScreen::chooseRewardButton)
        .Field("progressButton", &MonetizationUiScreen::progressButton)
        .Field("rewardsButton", &MonetizationUiScreen::rewardsButton)
        .Field("menuButton", &MonetizationUiScreen::menuButton)
        .Field("chestRoomPopupType", &MonetizationUiScreen::chestRoomPopupType);

const engine::TypeRegistration MonetizationBaseScreen::reflection =
    engine::TypeBuilder<MonetizationBaseScreen, ScreenBase>().Field("closeButton", &MonetizationBaseScreen::closeButton);

const engine::TypeRegistration IdleMainExampleUi::reflection = engine::TypeBuilder<IdleMainExampleUi, MonetizationBaseScreen>();

const engine::TypeRegistration MonetizationController::reflection =
    engine::TypeBuilder<MonetizationController, engine::Behaviour>();

const engine::TypeRegistration MonetizationHubButton::reflection = engine::TypeBuilder<MonetizationHubButton, ButtonBase>();

} // namespace qv
