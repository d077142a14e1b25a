#pragma once
// Stand-in for the social SDK: initialises after a delay (or fails, or times out, after which
// IsInitialized stays false), calls back on the main thread, and writes each app activation
// to <data>/analytics/<service>.jsonl. An activation before initialisation is refused.

#include <memory>

#include "platform/device/analytics/AnalyticsLog.h"
#include "platform/device/analytics/SocialSdk.h"
#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/StandInAnswer.h"

namespace engine {

struct SocialStandInSettings {
    std::string service = "facebook";
    StandInAnswer init = StandInAnswer::After(0.5f);
};

class SocialStandIn : public ISocialSdk {
public:
    explicit SocialStandIn(SocialStandInSettings settings = {});
    ~SocialStandIn() override;

    bool IsInitialized() const override;
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

    const AnalyticsLog& Log() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
