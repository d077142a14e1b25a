/*
 * Registers the effect spawn settings with reflection by field name; it holds no spawning logic.
 */
#include "gameplay/effects/EffectSpawnInfo.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

// Each string is the name its field is looked up by, so renaming one breaks the match with data
// stored under the old name.
QV_REFLECT_RECORD(EffectSpawnInfo)
    .Field("SourceEffect", &EffectSpawnInfo::SourceEffect)
    .Field("UseSourceTransform", &EffectSpawnInfo::UseSourceTransform)
    .Field("ScaleMultiplier", &EffectSpawnInfo::ScaleMultiplier)
    .Field("PoolType", &EffectSpawnInfo::PoolType)
    .Field("OptimizedPoolTargetType", &EffectSpawnInfo::OptimizedPoolTargetType)
    .Field("ShouldAutoDestroy", &EffectSpawnInfo::ShouldAutoDestroy)
    .Field("LifeTime", &EffectSpawnInfo::LifeTime)
    .Field("IsUnscaled", &EffectSpawnInfo::IsUnscaled);

} // namespace qv
