#pragma once
// The phone's own small services as the game reaches them: internet reachability, opening a
// URL in the system browser, the device locale and the advertising id, and the engine
// vendor's cloud-services core. Real bindings implement these and are installed with
// DeviceServices (SetReachability, SetUrls, SetIdentity, SetCloud). Every answer arrives on
// the main thread.

#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    // What the platform reports now; cheap enough to poll every second.
    virtual NetworkReachability Current() const = 0;
};

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Hands the address to the system; false when nothing on the device can open it.
    virtual bool Open(const std::string& url) = 0;
};

struct AdvertisingIdInfo {
    std::string id; // all zeros when the user limited ad tracking
    bool limitAdTracking = false;
};

class IDeviceIdentity {
public:
    virtual ~IDeviceIdentity() = default;
    // Language-country ("pt-BR"), or the language alone.
    virtual std::string Locale() const = 0;
    // Exactly one answer follows each call.
    virtual void RequestAdvertisingId(
        std::function<void(bool success, const AdvertisingIdInfo& info, const std::string& error)> done) = 0;
};

enum class CloudServicesState { Uninitialized = 0, Initializing = 1, Initialized = 2 };

struct CloudServicesOptions {
    std::string environmentName;
};

class ICloudServices {
public:
    virtual ~ICloudServices() = default;
    // Exactly one answer follows each call; a start already under way answers every caller.
    virtual void Initialize(const CloudServicesOptions& options,
                            std::function<void(bool success, const std::string& error)> done) = 0;
    virtual CloudServicesState State() const = 0;
    virtual std::string EnvironmentName() const = 0;
};

} // namespace engine
