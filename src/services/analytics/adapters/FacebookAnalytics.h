#pragma once
// The social service: only started (or, already started, told of the app's activation); it takes
// none of the game's reports.

#include <memory>

#include "platform/device/analytics/SocialSdk.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "services/analytics/AnalyticsConfig.h"

namespace qv {

class FacebookAnalytics : public IAnalyticsImplementation {
public:
    AnalyticsType Type() const override { return AnalyticsType::Facebook; }
    void Initialize() override;
    void SendEvent(const std::string& eventName) override {}
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {}

private:
    void OnInitComplete();

    std::shared_ptr<engine::ISocialSdk> _sdk;
    engine::AnswerHandle _answers;
};

class FacebookAnalyticsSettings : public AnalyticsSettingsBase {
protected:
    std::shared_ptr<IAnalyticsImplementation> NewImplementation() override {
        return std::make_shared<FacebookAnalytics>();
    }
};

} // namespace qv
