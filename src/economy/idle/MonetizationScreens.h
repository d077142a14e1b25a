#pragma once
// The small example hub of the meta features: MonetizationUiScreen lists them (the idle
// cards' screen, the chest room), each feature screen (MonetizationBaseScreen) has a close
// button back to the hub, and IdleMainExampleUi, the idle cards' screen, offers the passive
// income when shown. MonetizationController starts the hub where scene data places it; the
// pack reaches it from the menu's hub button and goes back to the menu from the hub.

#include <functional>

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/reflect/ClassRef.h"
#include "core/singletons/Singleton.h"
#include "ui/buttons/ButtonBase.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

// Binds a toolkit button to an action while a screen is shown; unbinds on request and on destroy.
class ScreenButtonBinding {
public:
    ~ScreenButtonBinding() { Unbind(); }
    void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action);
    void Unbind();

private:
    engine::Ref<engine::Button> _button;
    engine::SubscriptionToken _token = 0;
};

class MonetizationUiScreen : public ScreenBase {
public:
    void Create() override;
    void Show() override;
    void Hide() override;
    void ShowIdleScreen();
    void ShowChestRoom();
    // The pack's way back to the menu.
    void ShowMenu();

    // Editor data.
    engine::Ref<engine::Button> idleButton;
    engine::Ref<engine::Button> dailyMissionsButton;
    engine::Ref<engine::Button> chestRoomButton;
    engine::Ref<engine::Button> chooseRewardButton;
    engine::Ref<engine::Button> progressButton;
    engine::Ref<engine::Button> rewardsButton;
    engine::Ref<engine::Button> menuButton;
    engine::ClassRef chestRoomPopupType;

private:
    static const engine::TypeRegistration reflection;
    ScreenButtonBinding _idle;
    ScreenButtonBinding _chestRoom;
    ScreenButtonBinding _menu;
};

class MonetizationBaseScreen : public ScreenBase {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Editor data.
    engine::Ref<engine::Button> closeButton;

private:
    static const engine::TypeRegistration reflection;
    ScreenButtonBinding _close;
};

class IdleMainExampleUi : public MonetizationBaseScreen {
public:
    void Show() override;

private:
    static const engine::TypeRegistration reflection;
};

// Touches the idle cards' service and shows the hub when created.
class MonetizationController : public SingletonComponent<MonetizationController> {
public:
    void Initialize() override;

private:
    static const engine::TypeRegistration reflection;
};

// The menu's button to the hub.
class MonetizationHubButton : public ButtonBase {
public:
    void Click() override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
