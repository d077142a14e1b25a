#pragma once
// Base of the three lock screens: while shown, its skip button asks for a rewarded video, and
// a granted reward ends the lock that was running when the button was pressed as opened and
// skipped. The countdown text and the lock's own UI are screen components on the screen.

#include "platform/engine/objects/Object.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
}

namespace qv {

class BaseLockController;

class LockScreenBase : public ScreenBase {
public:
    void Show() override;
    void Hide() override;
    void OnSkipButtonClicked();

    // Editor data.
    engine::Ref<engine::Button> _skipButton;

    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void StopListening();

    engine::Ref<engine::Button> _listened;
    engine::SubscriptionToken _skipToken = 0;
};

class ElectroLockScreen : public LockScreenBase {};
class FingerprintLockScreen : public LockScreenBase {};
class SimpleLockScreen : public LockScreenBase {};

} // namespace qv
