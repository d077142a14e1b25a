#pragma once
// How one particle effect is played: which template (or scene-placed effect), how it is scaled,
// which pool it comes from, and whether and when it goes back by itself.

#include "core/pools/OptimizedPoolTargetType.h"
#include "core/pools/PoolType.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class ParticleSystem;
}

namespace qv {

struct EffectSpawnInfo {
    // A template asset, or an effect placed in a scene (one with a parent).
    engine::Ref<engine::ParticleSystem> SourceEffect;
    // Scale like the source's local scale and stay under the spawn transform; otherwise keep the
    // source's world size and move under the default spawn root.
    bool UseSourceTransform = true;
    float ScaleMultiplier = 1.f;
    qv::PoolType PoolType = qv::PoolType::Default;
    qv::OptimizedPoolTargetType OptimizedPoolTargetType = qv::OptimizedPoolTargetType::Default;
    bool ShouldAutoDestroy = true;
    float LifeTime = 5.f;
    // The lifetime (and any delayed return) runs on real time.
    bool IsUnscaled = false;
};

} // namespace qv
