#pragma once
// A throttle key and how long (real seconds) it stays locked after an allowed call.

#include <string>

namespace qv {

struct MulticallInfo {
    std::string Key;
    float LockTime = 0;

    static MulticallInfo Default() { return {"", 0.05f}; }
    static MulticallInfo CoinsFinishFlyIteraction() { return {"coins_finish_fly_iteraction", 0.05f}; }
};

} // namespace qv
