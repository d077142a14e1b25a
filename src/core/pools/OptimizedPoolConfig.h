#pragma once
// The parents and parking spots of the optimized pools, one entry per target type.

#include <vector>

#include "core/pools/OptimizedPoolConfigData.h"

namespace qv {

class OptimizedPoolConfig {
public:
    // The first entry of that type, or null.
    const OptimizedPoolConfigData* DataForType(OptimizedPoolTargetType type) const;

    std::vector<OptimizedPoolConfigData> _datas;
};

} // namespace qv
