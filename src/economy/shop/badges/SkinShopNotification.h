#pragma once
// The badge of the button that opens a shop screen: on from the first launch until the button
// is first pressed, then whenever the shop has something affordable to unlock (the screen's
// CanNotify), redrawn on each of the screen's section refreshes.

#include <string>

#include "core/math/collections/SafeDictionary.h"
#include "platform/engine/objects/Object.h"
#include "platform/reflect/ClassRef.h"
#include "save/QuorvalenSaveData.h"
#include "ui/IScreenComponent.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/buttons/ButtonBase.h"

namespace qv {

class ShopScreenBase;
class SwitchableUiElementBase;

// Per badge key: true while the badge's button was never pressed (a missing key reads true).
class SkinShopNotificationData : public QuorvalenSaveData {
public:
    static SafeDictionary<std::string, bool> FirstShow;
};

class SkinShopButtonNotificationController : public ButtonBase {
public:
    void Create() override;
    void Show() override;
    void Click() override;
    void OnDestroy() override;
    void RefreshNotificationImage();

    const std::string& Key() const { return _key; }
    // Whether the badge shows now.
    bool IsNotificationShown() const { return _isShown; }

    // Authored data.
    engine::ClassRef _type;
    engine::Ref<SwitchableUiElementBase> _notificationImage;

private:
    static const engine::TypeRegistration reflection;
    ShopScreenBase* Screen() const;

    std::string _key;
    engine::Ref<ShopScreenBase> _screen;
    engine::SubscriptionToken _refreshToken = 0;
    bool _isShown = false;
};

// A marker a screen may switch by hand; nothing in the game drives it.
class SkinNotificationUiElement : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override {}
    void Hide() override {}
    void SetActiveNotification(bool isActive) { _notificationSwitcher.SwitchActivity(isActive); }

    // Authored data.
    SceneObjectsSwitcher _notificationSwitcher;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
