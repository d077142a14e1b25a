#pragma once
// The screen after a win: its next button builds the next level.

#include <memory>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
} // namespace engine

namespace qv {

class ISkinReward;

class FinishWinScreenInfo : public ScreenBaseShowInfo {
public:
    // The progress skin the win fills; may be empty.
    std::shared_ptr<ISkinReward> Reward;
};

class FinishWinScreen : public ScreenBase {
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
