/*
 * Decides when the badge on a shop's opening button is lit and remembers the first press in the
 * save data. Create derives the badge's key from the screen type and subscribes to that screen's
 * section refreshes; Show, Click and each such refresh then recompute the badge from the saved
 * flag and the screen's CanNotify. Create must run before the others, because they use the key it
 * sets.
 */
#include "economy/shop/badges/SkinShopNotification.h"

#include <algorithm>
#include <cctype>

#include "economy/shop/screen/HorizontalShopScreen.h"
#include "platform/reflect/TypeBuilder.h"
#include "save/QuorvalenSave.h"
#include "save/SaveDataBuilder.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

SafeDictionary<std::string, bool> SkinShopNotificationData::FirstShow{};

QV_SAVE_DATA(SkinShopNotificationData, QuorvalenSaveData).Static("FirstShow", &SkinShopNotificationData::FirstShow);

ShopScreenBase* SkinShopButtonNotificationController::Screen() const {
    // The cached screen is used while it lives; otherwise it is looked up by type. A screen that
    // is not a ShopScreenBase gives null.
    if (_screen) return _screen.Get();
    if (_type.IsEmpty() || !ScreensManager::HasInstance()) return nullptr;
    ScreensManager* screens = ScreensManager::Instance();
    return screens ? dynamic_cast<ShopScreenBase*>(screens->GetScreenByType(_type)) : nullptr;
}

void SkinShopButtonNotificationController::Create() {
    ButtonBase::Create();
    _key = _type.IsEmpty() ? std::string("(None)") : _type.Name();
    // The key is lower case whatever the type's spelling; without a type it ends as "(none)". It
    // indexes the saved flags, so changing how it is built would light already pressed badges
    // again.
    std::transform(_key.begin(), _key.end(), _key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Getting the screen creates it (and builds its sections) when it does not exist yet.
    ShopScreenBase* screen = Screen();
    _screen = screen;
    if (!screen) return;
    engine::Ref<SkinShopButtonNotificationController> self(this);
    _refreshToken = screen->OnSectionRefresh.Subscribe([self] {
        if (self) self->RefreshNotificationImage();
    });
}

void SkinShopButtonNotificationController::OnDestroy() {
    // The cached reference is used, not Screen(), because a lookup here could create a screen
    // during teardown.
    if (ShopScreenBase* screen = _screen.Get()) screen->OnSectionRefresh.Unsubscribe(_refreshToken);
    _refreshToken = 0;
    ButtonBase::OnDestroy();
}

void SkinShopButtonNotificationController::Show() {
    ButtonBase::Show();
    RefreshNotificationImage();
}

void SkinShopButtonNotificationController::RefreshNotificationImage() {
    ShopScreenBase* screen = Screen();
    if (!screen) return;
    const bool firstShow = SkinShopNotificationData::FirstShow.GetValueSave(_key, true);
    // Before the first press the badge shows even when CanNotify is false; afterwards CanNotify
    // alone decides.
    _isShown = firstShow || screen->CanNotify();
    if (_notificationImage) _notificationImage->SwitchActivity(_isShown);
}

void SkinShopButtonNotificationController::Click() {
    ButtonBase::Click();
    // Cleared before the refresh below, which reads this flag again.
    SkinShopNotificationData::FirstShow[_key] = false;
    if (QuorvalenSave::HasInstance()) QuorvalenSave::Instance()->Save<SkinShopNotificationData>();
    RefreshNotificationImage();
}

const engine::TypeRegistration SkinShopButtonNotificationController::reflection =
    engine::TypeBuilder<SkinShopButtonNotificationController, ButtonBase>()
        .Field("_type", &SkinShopButtonNotificationController::_type)
        .Field("_notificationImage", &SkinShopButtonNotificationController::_notificationImage)
        .Field("_key", &SkinShopButtonNotificationController::_key);

const engine::TypeRegistration SkinNotificationUiElement::reflection =
    engine::TypeBuilder<SkinNotificationUiElement, engine::Behaviour>().Field("_notificationSwitcher",
                                                                              &SkinNotificationUiElement::_notificationSwitcher);

} // namespace qv
