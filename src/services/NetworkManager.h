#pragma once
// Network reachability. Start-up creates it at its place in the service order; checking the device's reachability joins it with the device services.

#include "core/singletons/Singleton.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemServices.h"

namespace qv {

class NetworkManager : public Singleton<NetworkManager> {
public:
    // True unless the device reports the network as not reachable.
    static bool HasNetwork() {
        auto reachability = engine::DeviceServices::Reachability();
        return reachability && reachability->Current() != engine::NetworkReachability::NotReachable;
    }
};

} // namespace qv
