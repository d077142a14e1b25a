#pragma once
// The screen before a level starts: its start button starts the current level.

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
} // namespace engine

namespace qv {

class MenuScreen : public ScreenBase {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Content data.
    engine::Ref<engine::Button> _startButton;

private:
    engine::Ref<engine::Button> _wiredStart;
    engine::SubscriptionToken _startToken = 0;
};

} // namespace qv
