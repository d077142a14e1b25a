#pragma once
// Per-key call throttle: after an allowed call the key stays locked for its lock time.

#include <string>
#include <unordered_map>

#include "core/singletons/MulticallInfo.h"
#include "core/singletons/Singleton.h"
#include "platform/tasks/Routine.h"

namespace qv {

class MulticallLockerManager : public Singleton<MulticallLockerManager> {
public:
    // True when the caller may go ahead.
    bool TryPlay(const MulticallInfo& info);
    bool IsLocked(const std::string& key) const { return _currentRunLockers.count(key) > 0; }

private:
    std::unordered_map<std::string, engine::RoutineHandle> _currentRunLockers;
};

class MulticallLockerUtils {
public:
    static bool TryPlay(const MulticallInfo& info) { return MulticallLockerManager::Instance()->TryPlay(info); }
};

} // namespace qv
