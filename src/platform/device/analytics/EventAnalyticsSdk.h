#pragma once
// The analytics SDK that takes named events with parameter maps, revenue reports and a flush
// of its send buffer on demand, as the game's adapter uses it. A real binding implements this
// interface and is installed with DeviceServices::SetEventAnalytics.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct AnalyticsRevenue {
    double price = 0;       // the amount, in `currency`
    std::string currency;   // ISO code
    std::string productId;
    int quantity = 1;
    std::string payload;
    std::string receiptData;
    std::string transactionId;
};

class IEventAnalyticsSdk {
public:
    virtual ~IEventAnalyticsSdk() = default;
    // Starts the SDK with its key; reports made before it started are held until then.
    virtual void Activate(const std::string& apiKey) = 0;
    virtual bool IsActivated() const = 0;
    virtual void ReportEvent(const std::string& name) = 0;
    // `parameters` is a JSON object from parameter name to value.
    virtual void ReportEvent(const std::string& name, const nlohmann::json& parameters) = 0;
    virtual void ReportRevenue(const AnalyticsRevenue& revenue) = 0;
    // Sends the buffered reports now.
    virtual void SendEventsBuffer() = 0;
};

} // namespace engine
