/*
 * Builds a private chain of toast implementations from the configuration and offers each record to
 * it in order. The named notices only pick a record from the configuration and pass it to
 * ShowToast. An implementation recognises its records by a dynamic cast and answers true to end
 * the search. Initialize has to run first, since until then the chain is empty and the named
 * notices do nothing.
 */
#include "ui/toasts/ToastManager.h"

#include "core/content/ConfigLookup.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "services/NetworkManager.h"
#include "ui/screens/ScreensManager.h"
#include "ui/toasts/ToastConfig.h"
#include "ui/toasts/ToastImplementations.h"
#include "ui/toasts/ToastNotificationPopup.h"
#include "ui/toasts/ToastPopup.h"

namespace qv {

void ToastManager::Initialize() {
    Singleton<ToastManager>::Initialize();
    _container = ConfigLookup::Get<ToastConfig>();
    // Cleared before the configuration is checked, so a repeated Initialize that finds none does
    // not keep the earlier chain.
    _implementations.clear();
    if (!_container) {
        engine::Log::Warning("ToastManager: no ToastConfig; toasts are not shown");
        return;
    }
    for (const auto& implementation : _container->Implementations) {
        if (!implementation) continue;
        auto copy = implementation->Duplicate();
        if (!copy) continue;
        copy->Initialize();
        _implementations.push_back(std::move(copy));
    }
}

void ToastManager::ShowToast(const std::shared_ptr<ToastInfoBase>& info) {
    if (!info) return;
    // A copy: showing a toast may open popups whose hooks show further toasts.
    const auto implementations = _implementations;
    // With a chain of popup then textual implementation, a TextualToastInfo fails the first one's
    // cast, gets false, and is shown by the second.
    for (const auto& implementation : implementations)
        if (implementation->TryShow(info)) return;
}

// A record left unset in the configuration is a null pointer, which ShowToast ignores, so only the
// configuration needs a test here.
void ToastManager::ShowNoVideo() {
    if (_container) ShowToast(_container->NoVideoAvailableToast);
}

void ToastManager::ShowNoNetwork() {
    if (_container) ShowToast(_container->NoNetworkToast);
}

void ToastManager::ShowNoMainCurrency() {
    if (_container) ShowToast(_container->NoMainCurrencyToast);
}

// ---- the kinds ----

bool TextualToastImplementation::TryShow(const std::shared_ptr<ToastInfoBase>& toastInfo) {
    auto textual = std::dynamic_pointer_cast<TextualToastInfo>(toastInfo);
    if (!textual) return false;
    ScreensManager* screens = ScreensManager::Instance();
    // The popup is looked up once and reused; a reference that has become empty leads to a new
    // lookup.
    if (!_popup && screens) _popup = screens->GetScreen<ToastPopup>();
    if (!_popup) return false;
    // A popup that is hiding is opened again too: it shows once its hide has ended.
    if ((!_popup->IsActive || _popup->IsHiding()) && screens) screens->ShowPopup<ToastPopup>(_popup.Get());
    // Opening runs the popup's own hooks, so the reference is tested again before it is used.
    if (!_popup) return false;
    // The popup may queue the record instead of showing it at once, so true means accepted, not
    // yet visible.
    _popup->ShowToast(textual);
    return true;
}

bool ToastPopupImplementation::TryShow(const std::shared_ptr<ToastInfoBase>& toastInfo) {
    auto popupInfo = std::dynamic_pointer_cast<ToastPopupInfo>(toastInfo);
    if (!popupInfo) return false;
    ScreensManager* screens = ScreensManager::Instance();
    // A PopupType that leads to some other kind of screen gives null at the cast, and nothing is
    // opened.
    auto* popup = screens ? dynamic_cast<ToastNotificationPopupBase*>(screens->GetScreenByType(popupInfo->PopupType)) : nullptr;
    if (popup) {
        auto data = std::make_shared<ToastNotificationPopupInfo>();
        data->Info = popupInfo;
        screens->ShowPopup<ToastNotificationPopupBase>(popup, data);
    }
    // A matching record counts as taken even when no popup could be opened, so later
    // implementations are not asked.
    return true;
}

// ---- records ----

std::function<bool()> ToastNoNetworkPopupInfo::TryHidePopup() const {
    // The network is asked on each call of the returned function, so every try-again click sees
    // the state of that moment.
    return [] { return NetworkManager::HasNetwork(); };
}

QV_REFLECT_TYPE(ToastInfoBase, engine::ScriptableObject);
QV_REFLECT_RECORD(ToastExtendedTextInfo)
    .Field("TextColor", &ToastExtendedTextInfo::TextColor)
    .Field("FontSize", &ToastExtendedTextInfo::FontSize);
QV_REFLECT_TYPE(TextualToastInfo, ToastInfoBase)
    .Field("Text", &TextualToastInfo::Text)
    .Field("DelayToHide", &TextualToastInfo::DelayToHide)
    .Field("HideDuration", &TextualToastInfo::HideDuration)
    .Field("UseExtendedTextInfo", &TextualToastInfo::UseExtendedTextInfo)
    .Field("ExtendedTextInfo", &TextualToastInfo::ExtendedTextInfo);
QV_REFLECT_TYPE(ToastPopupInfo, ToastInfoBase)
    .Field("Text", &ToastPopupInfo::Text)
    .Field("Sprite", &ToastPopupInfo::Sprite)
    .Field("PopupType", &ToastPopupInfo::PopupType)
    .Field("ShouldShowTryAgainButton", &ToastPopupInfo::_shouldShowTryAgainButton);
QV_REFLECT_TYPE(ToastNoNetworkPopupInfo, ToastPopupInfo);
QV_REFLECT_TYPE(ToastConfig, engine::ScriptableObject)
    .Field("NoNetworkToast", &ToastConfig::NoNetworkToast)
    .Field("NoVideoAvailableToast", &ToastConfig::NoVideoAvailableToast)
    .Field("NoMainCurrencyToast", &ToastConfig::NoMainCurrencyToast)
    .Field("Implementations", &ToastConfig::Implementations);
QV_REFLECT_RECORD(ToastManagerImplementationBase);
QV_REFLECT_TYPE(TextualToastImplementation, ToastManagerImplementationBase);
QV_REFLECT_TYPE(ToastPopupImplementation, ToastManagerImplementationBase);

} // namespace qv
