#pragma once
// Stand-in for the attribution SDK. Once set up and started, its conversion data (a JSON text
// from the settings) arrives after a delay, or the failure callback does when it is set to
// fail or times out; a configured deep link is reported after the conversion data, and a test
// can open one at any time with OpenDeepLink. Events go to <data>/analytics/<service>.jsonl;
// receipt ids and other identifiers among their values are written only as digests. Callbacks
// run on the main thread.

#include <memory>

#include "platform/device/analytics/AnalyticsLog.h"
#include "platform/device/analytics/AttributionSdk.h"
#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/StandInAnswer.h"

namespace engine {

struct AttributionStandInSettings {
    std::string service = "appsflyer";
    StandInAnswer conversionData = StandInAnswer::After(1.5f);
    std::string conversionJson = R"({"af_status":"Organic","is_first_launch":true})";
    std::string deepLinkValue; // empty: no deep link at start
    bool callbacksOnWorkerThread = false;
};

class AttributionStandIn : public IAttributionSdk {
public:
    explicit AttributionStandIn(AttributionStandInSettings settings = {});
    ~AttributionStandIn() override;

    void InitSdk(const std::string& devKey, const std::string& appId, Listener listener) override;
    void StartSdk() override;
    bool IsStarted() const override;
    void SendEvent(const std::string& name, const Values& values) override;

    // The player opens the app through a link: the deep-link callback follows.
    void OpenDeepLink(const std::string& value);
    const AnalyticsLog& Log() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
