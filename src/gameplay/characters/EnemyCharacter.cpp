/*
 * Wraps the moving character's life cycle with a vision controller, which starts before the base
 * parts and stops after them. Death and landing reuse the base behaviour and add a throttled sound
 * or a ground effect.
 */
#include "gameplay/characters/EnemyCharacter.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "core/singletons/MulticallLockerManager.h"
#include "gameplay/vision/CustomEnemyVisionController.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

void EnemyCharacter::Initialize() {
    if (CustomEnemyVisionController* vision = _customEnemyVisionController.Get()) vision->Initialize();
    // The base Initialize calls its own non-virtual SetMulticallInfo, which sets only the finish
    // entry, so the death entry has to be set here.
    SetMulticallInfo();
    CustomCharacter::Initialize();
}

void EnemyCharacter::Dispose() {
    // Tested before the base sets the flag, otherwise the vision controller would never be
    // disposed.
    if (IsDisposed()) return;
    CustomCharacter::Dispose();
    if (CustomEnemyVisionController* vision = _customEnemyVisionController.Get()) vision->Dispose();
}

void EnemyCharacter::KillCurrentCharacter() {
    CustomCharacter::KillCurrentCharacter();
    if (_killSound && MulticallLockerUtils::TryPlay(_characterDieMulticallInfo)) SfxAudioSystem::Instance()->Play(_killSound);
}

void EnemyCharacter::PlayLandingEffect() {
    EffectSpawner* landing = _landingEffect.Get();
    if (!landing) return;
    // The effect is moved after spawning, and stays at its spawn place if no ground is found.
    if (engine::ParticleSystem* effect = landing->Spawn().Effect.Get()) LocateToGround(effect->transform());
}

void EnemyCharacter::SetMulticallInfo() {
    CharacterBase::SetMulticallInfo();
    _characterDieMulticallInfo = {"character_die", 0.05f};
}

const engine::TypeRegistration EnemyCharacter::reflection =
    engine::TypeBuilder<EnemyCharacter, CustomCharacter>()
        .Field("_customEnemyVisionController", &EnemyCharacter::_customEnemyVisionController)
        .Field("_landingEffect", &EnemyCharacter::_landingEffect)
        .Field("_killSound", &EnemyCharacter::_killSound);

} // namespace qv
