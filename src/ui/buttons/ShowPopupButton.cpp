/*
 * On a click, runs the base click, looks up the screen of the chosen class in the screens manager
 * and shows it if it is a popup. Open is static, so the same path works without a button.
 */
#include "ui/buttons/ShowPopupButton.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/screens/PopupBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

PopupBase* ShowPopupButton::Open(const engine::ClassRef& type, std::shared_ptr<ScreenBaseShowInfo> data, const std::string& caller) {
    ScreensManager* manager = ScreensManager::Instance();
    CanvasVisualBase* screen = manager ? manager->GetScreenByType(type) : nullptr;
    // Covers both no manager and no such screen; nothing is logged here.
    if (!screen) return nullptr;
    // The lookup returns a general screen type, so the cast decides whether it can be shown as a
    // popup.
    auto* popup = dynamic_cast<PopupBase*>(screen);
    if (!popup) {
        engine::Log::Error(caller + ": " + type.Name() + " is a screen, not a popup; it is not opened");
        return nullptr;
    }
    manager->ShowPopupInstance(popup, std::move(data), nullptr);
    return popup;
}

void ShowPopupButton::Click() {
    ButtonBase::Click();
    Open(_popupType, MakeShowData(), "ShowPopupButton");
}

const engine::TypeRegistration ShowPopupButton::reflection =
    engine::TypeBuilder<ShowPopupButton, ButtonBase>().Field("_popupType", &ShowPopupButton::_popupType);

} // namespace qv
