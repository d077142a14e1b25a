#pragma once
// The splash: shows itself, hides itself as soon as its show has finished, and tells the
// loading sequence when the hide is over. Created by the loading entry point, not through
// the screens manager.

#include <functional>

#include "ui/screens/ScreenBase.h"

namespace qv::GameLoading {

class CommonGameSplashScreenShowInfo : public ScreenBaseShowInfo {
public:
    // When the splash has finished hiding.
    std::function<void()> SplashCallback;
    // When the splash has finished showing.
    std::function<void()> ShowCallback;
};

class CommonGameSplashScreen : public ScreenBase {
public:
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    // A show that runs no show sequence (none authored, or shown without animation) never
    // reaches the end-of-show hook by itself; the splash ends its show at once then, so
    // the loading sequence is never left waiting for it.
    void Show() override;
    void InvokeShowCallback() override;
    void InvokeHideCallback() override;

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<CommonGameSplashScreenShowInfo> _showInfo;
    bool _showEnded = false;
};

} // namespace qv::GameLoading
