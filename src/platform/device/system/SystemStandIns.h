#pragma once
// Stand-ins for the phone's small services (see SystemServices.h).
//
// ReachabilityStandIn: the network as the device would report it, from a start value and a
// schedule of changes in content ("the network drops 30 s in"), or set by a test.
// UrlOpenerStandIn: records every address opened; like a phone, it refuses an address that no
// application handles (no scheme, a scheme outside its list, blanks or control characters).
// IdentityStandIn: the locale (the content's value, else the host's) and an advertising id
// that the device keeps across runs in <data>/device/identity.json until it is reset; the
// lookup answers after a while, or fails, or times out.
// CloudServicesStandIn: the cloud-services start, answering after a while, failing, or timing
// out; an empty environment name is refused like the real core refuses it.

#include <memory>
#include <vector>

#include "platform/device/common/StandInAnswer.h"
#include "platform/device/system/SystemServices.h"

namespace engine {

struct ReachabilityChange {
    float atSeconds = 0; // real seconds after the stand-in was made
    int reachability = 0; // NetworkReachability
};

struct ReachabilityStandInSettings {
    int start = static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::vector<ReachabilityChange> schedule;
};

class ReachabilityStandIn : public INetworkReachability {
public:
    explicit ReachabilityStandIn(ReachabilityStandInSettings settings = {});
    ~ReachabilityStandIn() override;
    NetworkReachability Current() const override;
    void Set(NetworkReachability value);

    struct State;

private:
    std::shared_ptr<State> _state;
};

struct UrlOpenerStandInSettings {
    std::vector<std::string> handledSchemes = {"http", "https", "mailto", "market", "tel"};
};

class UrlOpenerStandIn : public IUrlOpener {
public:
    explicit UrlOpenerStandIn(UrlOpenerStandInSettings settings = {});
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    UrlOpenerStandInSettings _settings;
    std::vector<std::string> _opened;
};

struct IdentityStandInSettings {
    std::string locale; // empty: the host's
    StandInAnswer advertisingId = StandInAnswer::After(0.3f);
    bool limitAdTracking = false;
};

class IdentityStandIn : public IDeviceIdentity {
public:
    explicit IdentityStandIn(IdentityStandInSettings settings = {});
    ~IdentityStandIn() override;
    std::string Locale() const override;
    void RequestAdvertisingId(
        std::function<void(bool, const AdvertisingIdInfo&, const std::string&)> done) override;

    // The user resets the advertising id in the phone's settings.
    void ResetAdvertisingId();
    void SetSettings(IdentityStandInSettings settings);

    struct State;

private:
    std::shared_ptr<State> _state;
};

struct CloudServicesStandInSettings {
    StandInAnswer initialize = StandInAnswer::After(0.5f);
};

class CloudServicesStandIn : public ICloudServices {
public:
    explicit CloudServicesStandIn(CloudServicesStandInSettings settings = {});
    ~CloudServicesStandIn() override;
    void Initialize(const CloudServicesOptions& options,
                    std::function<void(bool, const std::string&)> done) override;
    CloudServicesState State() const override;
    std::string EnvironmentName() const override;
    void SetSettings(CloudServicesStandInSettings settings);

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

} // namespace engine
