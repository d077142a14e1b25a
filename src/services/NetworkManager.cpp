#include "services/NetworkManager.h"

#include "core/singletons/DelayManager.h"
#include "platform/device/DeviceServices.h"

namespace qv {

NetworkManager::~NetworkManager() {
    if (_poll && DelayManager::HasInstance())
        if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_poll);
}

void NetworkManager::Initialize() {
    Singleton<NetworkManager>::Initialize();
    _networkReachability = ReadDevice();
    if (DelayManager* delays = DelayManager::Instance()) _poll = delays->ExecuteRoutine(Poll());
}

engine::NetworkReachability NetworkManager::ReadDevice() {
    const auto device = engine::DeviceServices::Reachability();
    return device ? device->Current() : engine::NetworkReachability::NotReachable;
}

bool NetworkManager::HasNetwork() {
    // A read never creates the service (start-up does, at its place in the order): before it
    // exists, or once it is gone, the device answers.
    NetworkManager* manager = HasInstance() ? Instance() : nullptr;
    const engine::NetworkReachability value = manager ? manager->_networkReachability : ReadDevice();
    return value != engine::NetworkReachability::NotReachable;
}

void NetworkManager::SetNetworkReachability(engine::NetworkReachability value) {
    if (value == _networkReachability) return;
    _networkReachability = value;
    OnNetworkReachabilityChanged.Invoke(value != engine::NetworkReachability::NotReachable);
}

engine::Routine NetworkManager::Poll() {
    for (;;) {
        co_yield engine::WaitForSecondsRealtime{CheckFrequency};
        SetNetworkReachability(ReadDevice());
    }
}

} // namespace qv
