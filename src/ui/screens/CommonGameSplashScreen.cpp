#include "ui/screens/CommonGameSplashScreen.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv::GameLoading {

void CommonGameSplashScreen::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    ScreenBase::Initialize(data);
    _showInfo = std::dynamic_pointer_cast<CommonGameSplashScreenShowInfo>(data);
}

void CommonGameSplashScreen::Show() {
    _showEnded = false;
    if (!BeginShow()) return;
    const bool sequenced = _showData && _showData->ShouldShowWithAnimation && _showHideAnimation.IsValid();
    if (!sequenced && !_showEnded) InvokeShowCallback();
}

void CommonGameSplashScreen::InvokeShowCallback() {
    if (_showEnded) return;
    _showEnded = true;
    ScreenBase::InvokeShowCallback();
    // Copied: the callback may end the screen's life.
    const auto info = _showInfo;
    engine::Ref<CommonGameSplashScreen> self(this);
    if (info && info->ShowCallback) info->ShowCallback();
    if (!self) {
        // Destroyed by its own show callback: nothing of the screen is touched any more, but the
        // loading sequence still hears that the splash is over.
        if (info && info->SplashCallback) info->SplashCallback();
        return;
    }
    auto hide = std::make_shared<ScreenBaseHideInfo>();
    hide->IsCreationHide = false;
    hide->ShouldHideWithAnimation = true;
    hide->ShouldUnBlockUiOnHide = true;
    HideScreen(hide);
}

void CommonGameSplashScreen::InvokeHideCallback() {
    // Copied first: an OnHide subscriber may destroy the screen.
    const auto info = _showInfo;
    ScreenBase::InvokeHideCallback();
    if (info && info->SplashCallback) info->SplashCallback();
}

const engine::TypeRegistration CommonGameSplashScreen::reflection =
    engine::TypeBuilder<CommonGameSplashScreen, ScreenBase>();

} // namespace qv::GameLoading
