#include "gameplay/effects/EffectsManager.h"

#include <algorithm>

#include "core/pools/OptimizedPoolUtils.h"
#include "core/pools/PoolUtils.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

namespace {
// A component-wise quotient that treats a zero divisor as 1, so a collapsed parent cannot turn
// a scale into infinities.
engine::Vector3 SafeDivide(engine::Vector3 value, engine::Vector3 by) {
    for (int i = 0; i < 3; ++i)
        if (by[i] != 0.f) value[i] /= by[i];
    return value;
}
} // namespace

engine::Transform* EffectsManager::DefaultTransform() {
    if (engine::Transform* root = PoolUtils::DefaultSpawnRoot()) return root;
    DefaultPoolManager* pools = DefaultPoolManager::Instance();
    return pools ? pools->transform() : nullptr;
}

bool EffectsManager::IsSceneSourceInUse(const engine::ParticleSystem* source) const {
    if (!source) return false;
    return std::any_of(_sceneSourcesInUse.begin(), _sceneSourcesInUse.end(),
                       [source](const auto& used) { return used.Get() == source; });
}

void EffectsManager::ReleaseSceneSource(const engine::ParticleSystem* source) {
    std::erase_if(_sceneSourcesInUse, [source](const auto& used) { return !used || used.Get() == source; });
}

SpawnedEffect EffectsManager::PlayEffect(const EffectSpawnInfo& info, engine::Transform* spawnTransform) {
    engine::ParticleSystem* source = info.SourceEffect.Get();
    if (!source) return {};
    engine::Transform* sourceTransform = source->transform();
    engine::Transform* sourceParent = sourceTransform->parent();

    engine::Vector3 position(0);
    engine::Quaternion rotation(1, 0, 0, 0);
    engine::Transform* parent = nullptr;
    if (sourceParent) {
        position = sourceTransform->position();
        rotation = sourceTransform->rotation();
        parent = sourceParent;
    } else if (spawnTransform) {
        position = spawnTransform->position();
        rotation = spawnTransform->rotation();
        parent = spawnTransform;
    } else {
        parent = DefaultTransform();
    }

    engine::ParticleSystem* instance = nullptr;
    SpawnedEffect::ReturnKind kind = SpawnedEffect::ReturnKind::Pool;
    if (info.PoolType == PoolType::Optimized) {
        instance = OptimizedPoolUtils::GetFromOptimizedPool(source, position, rotation, info.OptimizedPoolTargetType);
    } else if (sourceParent && IsSceneSourceInUse(source)) {
        // The scene object is already playing for another handle: moving it would cut that
        // effect short, so this spawn plays a pooled copy beside it.
        const std::string& name = source->gameObject()->GetName();
        DefaultPoolManager* pools = DefaultPoolManager::Instance();
        DefaultPoolManager::Container* copies = pools ? pools->FindContainer(name) : nullptr;
        if (copies && copies->IdleCount() > 0)
            instance = dynamic_cast<engine::ParticleSystem*>(copies->GetObject(position, rotation, parent));
        if (!instance) {
            instance = engine::Instantiate(source, position, rotation, parent);
            if (instance) instance->gameObject()->SetName(name);
        }
    } else {
        instance = PoolUtils::GetFromPool(source, position, rotation, parent);
        if (instance == source && sourceParent) {
            kind = SpawnedEffect::ReturnKind::HideInPlace;
            _sceneSourcesInUse.emplace_back(source);
        }
    }
    if (!instance) return {};

    SpawnedEffect handle(instance, info, kind);

    engine::GameObject* go = instance->gameObject();
    go->SetActive(true);
    instance->Clear(true);
    instance->Play(true);

    engine::Transform* placed = instance->transform();
    if (info.UseSourceTransform) {
        placed->SetLocalScale(sourceTransform->localScale() * info.ScaleMultiplier);
    } else {
        // Keeps the source's world size and no longer follows the spawn transform.
        const engine::Vector3 worldScale = sourceTransform->lossyScale() * info.ScaleMultiplier;
        engine::Transform* root = DefaultTransform();
        placed->SetParent(root, true);
        placed->SetLocalScale(root ? SafeDivide(worldScale, root->lossyScale()) : worldScale);
    }

    // Scheduled once the instance plays, so a lifetime of 0 hands it back at once rather than
    // leaving a returned instance switched on.
    if (info.ShouldAutoDestroy) handle.DestroyEffect(info.LifeTime, false);
    return handle;
}

void EffectsManager::DestroyEffect(const SpawnedEffect& effect) {
    // Marked finished like any other return, so a later return through a copy of the handle
    // cannot hand the instance back a second time.
    SpawnedEffect::Finish(effect._state);
}

} // namespace qv
