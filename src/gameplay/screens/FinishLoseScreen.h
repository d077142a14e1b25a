#pragma once
// The screen after a level lost without a checkpoint: its button restarts the level (an
// interstitial may come first).

#include <memory>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;

class FinishLoseScreen : public ScreenBase {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Content data.
    engine::Ref<engine::Button> _nextButton;
    std::shared_ptr<AudioSystemUnit> _showSound;

private:
    static const engine::TypeRegistration reflection;
    void OnRestartClicked();
    void Unwire();

    engine::Ref<engine::Button> _wired;
    engine::SubscriptionToken _token = 0;
};

} // namespace qv
