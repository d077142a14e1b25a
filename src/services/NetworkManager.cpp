#include "services/NetworkManager.h"

#include "core/time/TimerBase.h"

namespace qv {

namespace {
engine::NetworkReachability Read() {
    auto reachability = engine::DeviceServices::Reachability();
    return reachability ? reachability->Current() : engine::NetworkReachability::NotReachable;
}
} // namespace

NetworkManager::~NetworkManager() {
    // The updater may already be gone at shutdown: the timer is only silenced, not unregistered.
    if (_timer) {
        _timer->Pause();
        _timer->OnComplete.Clear();
    }
}

void NetworkManager::Initialize() {
    _networkReachability = Read();
    Schedule();
}

void NetworkManager::Schedule() {
    // Called from the finished timer's own completion: that timer has stopped and lets go of
    // its handlers by itself.
    _timer = CustomUpdate::UnscaledTimer::Create(CheckFrequency);
    // The timer is the manager's own and is cleared with it, so the raw pointer cannot dangle.
    _timer->OnComplete.Subscribe([this] {
        Check();
        Schedule();
    });
    _timer->Start();
}

void NetworkManager::Check() {
    const engine::NetworkReachability now = Read();
    if (now == _networkReachability) return;
    _networkReachability = now;
    OnNetworkReachabilityChanged.Invoke(now != engine::NetworkReachability::NotReachable);
}

} // namespace qv
