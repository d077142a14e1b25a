/*
 * Registers the pool enums and the preload record with reflection, giving each enumerator and
 * field a text name.
 */
#include "core/pools/PoolPreloadConfig.h"

#include "core/pools/OptimizedPoolTargetType.h"
#include "core/pools/PoolType.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// A new enumerator needs its own Value entry in these lists to be known by name.
QV_REFLECT_ENUM(PoolPreloadType)
    .Value("None", PoolPreloadType::None)
    .Value("WhenEmpty", PoolPreloadType::WhenEmpty)
    .Value("CountCheck", PoolPreloadType::CountCheck);
QV_REFLECT_ENUM(PoolType).Value("Default", PoolType::Default).Value("Optimized", PoolType::Optimized);
QV_REFLECT_ENUM(OptimizedPoolTargetType)
    .Value("None", OptimizedPoolTargetType::None)
    .Value("Default", OptimizedPoolTargetType::Default)
    .Value("InGameUi", OptimizedPoolTargetType::InGameUi)
    .Value("Default2", OptimizedPoolTargetType::Default2)
    .Value("InGameUi2", OptimizedPoolTargetType::InGameUi2);

// PoolInitializeCount is a target: at 10 with 4 objects idle, CountCheck makes 6 more and
// WhenEmpty makes none.
QV_REFLECT_RECORD(PoolPreloadConfig)
    .Field("PreloadType", &PoolPreloadConfig::PreloadType)
    .Field("PoolInitializeCount", &PoolPreloadConfig::PoolInitializeCount);

} // namespace qv
