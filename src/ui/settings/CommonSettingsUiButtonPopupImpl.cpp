#include "ui/settings/CommonSettingsUiButtonPopupImpl.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/screens/PopupBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void CommonSettingsUiButtonPopupImpl::Click() {
    ScreensManager* manager = ScreensManager::Instance();
    if (!manager) return;
    // The manager names a missing or unknown class itself; a screen that is no popup is ours.
    CanvasVisualBase* screen = manager->GetScreenByType(_popupType);
    if (!screen) return;
    auto* popup = dynamic_cast<PopupBase*>(screen);
    if (!popup) {
        engine::Log::Error("CommonSettingsUiButtonPopupImpl: " + _popupType.Name() +
                           " is a screen, not a popup; it is not opened");
        return;
    }
    manager->ShowPopupInstance(popup, nullptr, nullptr);
}

QV_REFLECT_TYPE(CommonSettingsUiButtonPopupImpl, CommonSettingsUiButtonImplBase)
    .Field("_popupType", &CommonSettingsUiButtonPopupImpl::_popupType);

} // namespace qv
