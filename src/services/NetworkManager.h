#pragma once
// Network reachability. Start-up creates it at its place in the service order; it reads the
// device's reachability once a second (real time) and announces changes.

#include <memory>

#include "core/singletons/Singleton.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemServices.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

namespace CustomUpdate {
class UnscaledTimer;
}

class NetworkManager : public Singleton<NetworkManager> {
public:
    static constexpr float CheckFrequency = 1.0f;

    ~NetworkManager() override;
    void Initialize() override;

    // True unless the device reports the network as not reachable.
    static bool HasNetwork() {
        auto reachability = engine::DeviceServices::Reachability();
        return reachability && reachability->Current() != engine::NetworkReachability::NotReachable;
    }

    // Raised with "reachable" whenever the polled value changed (also between the two
    // reachable kinds, then with true again).
    engine::Event<bool> OnNetworkReachabilityChanged;
    // One poll now (the timer calls it every CheckFrequency seconds).
    void Check();

private:
    void Schedule();

    engine::NetworkReachability _networkReachability = engine::NetworkReachability::NotReachable;
    std::shared_ptr<CustomUpdate::UnscaledTimer> _timer;
};

} // namespace qv
