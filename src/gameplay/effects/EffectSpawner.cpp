#include "gameplay/effects/EffectSpawner.h"

#include "core/pools/PoolUtils.h"
#include "gameplay/effects/EffectsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

void EffectSpawner::Awake() {
    engine::ParticleSystem* source = Info.SourceEffect.Get();
    if (!source) return;
    // An effect placed in the scene stays hidden until it is played.
    if (source->transform()->parent()) source->gameObject()->SetActive(false);
    if (_poolPreloadInfo.Config.PreloadType == PoolPreloadType::None) return;
    // The pool is preloaded from the source itself. The preload only reads the template during
    // the call, so it gets a non-owning pointer rather than a stored one that could dangle.
    qv::PoolPreloadInfo<engine::ParticleSystem> preload;
    preload.Config = _poolPreloadInfo.Config;
    preload.PoolObject = std::shared_ptr<engine::ParticleSystem>(std::shared_ptr<void>(), source);
    PoolUtils::Initialize(preload);
}

SpawnedEffect EffectSpawner::Spawn() { return EffectsManager::Instance()->PlayEffect(Info, transform()); }

const engine::TypeRegistration EffectSpawner::reflection =
    engine::TypeBuilder<EffectSpawner, engine::Behaviour>()
        .Field("info", &EffectSpawner::Info)
        .Field("_poolPreloadInfo", &EffectSpawner::_poolPreloadInfo);

} // namespace qv
