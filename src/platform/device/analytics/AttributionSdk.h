#pragma once
// The attribution SDK as the game's adapter uses it: set up with a developer key and an app
// id and a receiver of its conversion and deep-link callbacks, started, and given events with
// text values in order. A real binding implements this interface and is installed with
// DeviceServices::SetAttribution.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class DeepLinkStatus { Found = 0, NotFound = 1, Error = 2 };

struct DeepLinkResult {
    DeepLinkStatus status = DeepLinkStatus::NotFound;
    std::string deepLinkValue;
    std::string error;
};

class IAttributionSdk {
public:
    struct Listener {
        std::function<void(const std::string& json)> onConversionDataSuccess;
        std::function<void(const std::string& error)> onConversionDataFail;
        std::function<void(const std::string& json)> onAppOpenAttribution;
        std::function<void(const std::string& error)> onAppOpenAttributionFailure;
        std::function<void(const DeepLinkResult&)> onDeepLink;
    };
    using Values = std::vector<std::pair<std::string, std::string>>;

    virtual ~IAttributionSdk() = default;
    virtual void InitSdk(const std::string& devKey, const std::string& appId, Listener listener) = 0;
    virtual void StartSdk() = 0;
    virtual bool IsStarted() const = 0;
    virtual void SendEvent(const std::string& name, const Values& values) = 0;
};

} // namespace engine
