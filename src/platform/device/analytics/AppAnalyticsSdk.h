#pragma once
// The analytics SDK that must check its dependencies before use, as the game's adapter uses
// it: the asynchronous dependency check (its answer comes on a thread of the SDK's choosing),
// the collection switch, the four consent kinds, and named events with typed parameters. A
// real binding implements this interface and is installed with DeviceServices::SetAppAnalytics.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// 0 is the only status with every dependency available.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7
};

enum class AnalyticsConsentType { AdStorage = 0, AnalyticsStorage = 1, AdUserData = 2, AdPersonalization = 3 };
enum class AnalyticsConsentStatus { Denied = 0, Granted = 1 };

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class IAppAnalyticsSdk {
public:
    virtual ~IAppAnalyticsSdk() = default;
    // Answers once, possibly on another thread (see CallbacksOffMainThread).
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual bool CallbacksOffMainThread() const = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetConsent(const std::map<AnalyticsConsentType, AnalyticsConsentStatus>& consent) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

} // namespace engine
