#pragma once
// A template to preload into the default pools, with how to preload it. Set in the editor on
// the components that preload (effect spawners, the levels manager).

#include <memory>

#include "core/pools/PoolPreloadConfig.h"

namespace qv {

template <typename T> class PoolPreloadInfo {
public:
    std::shared_ptr<T> PoolObject;
    PoolPreloadConfig Config = PoolPreloadConfig::Default;

    static PoolPreloadInfo Default() { return {}; }
};

} // namespace qv
