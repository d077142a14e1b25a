#include "core/singletons/MulticallLockerManager.h"

#include <cmath>

#include "core/singletons/DelayManager.h"

namespace qv {

bool MulticallLockerManager::TryPlay(const MulticallInfo& info) {
    if (info.Key.empty()) return true;
    if (_currentRunLockers.count(info.Key)) return false;
    if (info.LockTime <= 0.f || std::abs(info.LockTime) < 1e-6f) return true;
    const std::string key = info.Key;
    auto handle = DelayManager::Instance()->ExecuteInTimeUnscaled(info.LockTime, [this, key] { _currentRunLockers.erase(key); });
    // A delay that already ran (it cannot, with a positive time) would leave no lock behind.
    if (!handle.IsDone()) _currentRunLockers[key] = handle;
    return true;
}

} // namespace qv
