#pragma once
// Network reachability as the game sees it: the device's value, cached and polled once a real
// second, with an event on every change (also between the two reachable kinds). The ads and
// the store listen to the event; toasts and store buttons read HasNetwork.

#include "core/singletons/Singleton.h"
#include "platform/device/system/SystemServices.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"

namespace qv {

class NetworkManager : public Singleton<NetworkManager> {
public:
    static constexpr float CheckFrequency = 1.f;

    ~NetworkManager() override;
    void Initialize() override;

    // Raised with whether the network is reachable, each time the cached value changes.
    engine::Event<bool> OnNetworkReachabilityChanged;

    // True unless the cached value is "not reachable".
    static bool HasNetwork();
    engine::NetworkReachability NetworkReachability() const { return _networkReachability; }
    // Stores the value and raises the event when it differs (what each poll does).
    void SetNetworkReachability(engine::NetworkReachability value);

private:
    static engine::NetworkReachability ReadDevice();
    engine::Routine Poll();

    engine::NetworkReachability _networkReachability = engine::NetworkReachability::NotReachable;
    engine::RoutineHandle _poll;
};

} // namespace qv
