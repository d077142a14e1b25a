#pragma once
// Stand-in for the events-and-revenue analytics SDK. It starts after a delay (or fails, or
// times out: a missing key fails at once), keeps reports in a send buffer and writes them to
// its analytics log (<data>/analytics/<service>.jsonl) when the buffer is flushed: on
// SendEventsBuffer, when the buffer is full, every `dispatchSeconds` and when the SDK goes away.
// Reports made before the start are held and flushed with the first batch; a failed start
// drops them with an error, as the real SDK would never send them.

#include <memory>

#include "platform/device/analytics/AnalyticsLog.h"
#include "platform/device/analytics/EventAnalyticsSdk.h"
#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/StandInAnswer.h"

namespace engine {

struct EventAnalyticsStandInSettings {
    std::string service = "appmetrica";
    StandInAnswer activate = StandInAnswer::After(0.5f);
    int bufferSize = 50;
    float dispatchSeconds = 90.f;
};

class EventAnalyticsStandIn : public IEventAnalyticsSdk {
public:
    explicit EventAnalyticsStandIn(EventAnalyticsStandInSettings settings = {});
    ~EventAnalyticsStandIn() override;

    void Activate(const std::string& apiKey) override;
    bool IsActivated() const override;
    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const nlohmann::json& parameters) override;
    void ReportRevenue(const AnalyticsRevenue& revenue) override;
    void SendEventsBuffer() override;

    const AnalyticsLog& Log() const;
    int Buffered() const;
    bool ActivationFailed() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
