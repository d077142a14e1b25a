#pragma once
// The screen after a level lost without a checkpoint: its button restarts the level.

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
} // namespace engine

namespace qv {

class FinishLoseScreen : public ScreenBase {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Content data.
    engine::Ref<engine::Button> _nextButton;

private:
    engine::Ref<engine::Button> _wired;
    engine::SubscriptionToken _token = 0;
};

} // namespace qv
