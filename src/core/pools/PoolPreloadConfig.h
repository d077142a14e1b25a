#pragma once
// How many idle objects a preload aims at, and when it runs.

#include "core/pools/PoolPreloadType.h"

namespace qv {

struct PoolPreloadConfig {
    PoolPreloadType PreloadType = PoolPreloadType::None;
    int PoolInitializeCount = 10;

    static const PoolPreloadConfig Default;
};

inline const PoolPreloadConfig PoolPreloadConfig::Default{PoolPreloadType::None, 10};

} // namespace qv
