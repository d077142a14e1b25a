/*
 * Collects the characters and breakable props that touch the mine, then damages and breaks them
 * when a countdown ends. A contact can start the countdown through Activate, which swaps the zone
 * objects and schedules Explode; the mine is disabled one frame after the blast. Characters are
 * dropped from the list when they leave, so those hit are the ones still listed at the explosion,
 * not those who set it off. Delayed calls hold a Ref, because the mine may be destroyed before
 * they run.
 */
#include "gameplay/hazards/Mine.h"

#include <algorithm>

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "core/scene/LayerUtills.h"
#include "core/singletons/DelayManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/effects/EffectSpawner.h"
#include "gameplay/props/BreakableObject.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void Mine::Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(isShown);
}

void Mine::OnStart() {
    ObstacleTriggerBase::OnStart();
    Show(_activateZone, false);
    Show(_deactivateZone, true);
}

// A null character still plays the contact sound and can start the countdown; it is just not
// listed.
void Mine::AnyTrigger(CharacterBase* character) {
    PlayContactSound(_playerTriggerCollisionSounds);
    if (character) {
        std::erase_if(_triggeredCharacters, [](const engine::Ref<CharacterBase>& c) { return !c; });
        const bool listed = std::any_of(_triggeredCharacters.begin(), _triggeredCharacters.end(),
                                        [character](const engine::Ref<CharacterBase>& c) { return c.Get() == character; });
        // Listed once however often contact is reported, so one explosion damages a character
        // once.
        if (!listed) _triggeredCharacters.emplace_back(character);
    }
    // A further contact does not restart a running countdown: with a delay of 2 seconds and
    // contacts at 0 and 1, the mine explodes at 2. A direct call to Activate at 1 would move the
    // explosion to 3.
    if (!_explosionDelayRoutine && _isExplosionOnTriggered) Activate();
}

// Whoever leaves before the blast is spared. Destroyed characters are swept out in the same pass.
void Mine::ExitTrigger(CharacterBase* character) {
    ObstacleTriggerBase::ExitTrigger(character);
    std::erase_if(_triggeredCharacters,
                  [character](const engine::Ref<CharacterBase>& c) { return !c || c.Get() == character; });
}

void Mine::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // Only colliders on the Default layer are considered here, so a breakable on another layer is
    // not listed and will not be broken by this mine.
    if (other->gameObject()->layer() != LayerUtills::GetLayer(LayerNames::Default)) return;
    BreakableObject* breakable = other->GetComponent<BreakableObject>();
    if (!breakable) return;
    const bool listed = std::any_of(_triggeredBreakbles.begin(), _triggeredBreakbles.end(),
                                    [breakable](const engine::Ref<BreakableObject>& b) { return b.Get() == breakable; });
    if (!listed) _triggeredBreakbles.emplace_back(breakable);
}

void Mine::Activate() {
    if (EffectSpawner* effect = _activateEffect.Get()) effect->Spawn();
    SetAnimatorTrigger(ActivateAnimation());
    Show(_deactivateZone, false);
    Show(_activateZone, true);
    // The timer sound is left out when the delay is no longer than MinExplosionDelay.
    if (_explosionDelay > MinExplosionDelay && _timerSound) SfxAudioSystem::Instance()->Play(_timerSound);
    if (_explosionDelayRoutine) DelayManager::Instance()->StopExecuter(_explosionDelayRoutine);
    engine::Ref<Mine> self(this);
    _explosionDelayRoutine = DelayManager::Instance()->ExecuteInTime(_explosionDelay, [self] {
        if (self) self->Explode();
    });
}

void Mine::Explode() {
    // Taken before any damage is dealt, so that the check after the loops can tell whether this
    // mine survived its own explosion.
    engine::Ref<Mine> self(this);
    if (EffectSpawner* effect = _explodeEffect.Get()) effect->Spawn();
    if (_explosionSounds) SfxAudioSystem::Instance()->Play(_explosionSounds);
    const engine::Vector3 center = transform()->position();
    // Damage and centre are read into locals before the first victim is hit, so the loops below
    // need no member of a mine that may be gone by then.
    const DamageInfo record = _damageInfo;
    // Copies: a victim's death runs the level's handlers, which may finish or rebuild the level
    // and destroy this mine, the other victims or the props.
    const std::vector<engine::Ref<CharacterBase>> victims = _triggeredCharacters;
    const std::vector<engine::Ref<BreakableObject>> breakables = _triggeredBreakbles;
    for (const auto& victim : victims) {
        CharacterBase* character = victim.Get();
        if (!character) continue;
        engine::Transform* root = character->RootTransform();
        const engine::Vector3 offset = (root ? root->position() : character->transform()->position()) - center;
        const float distance = glm::length(offset);
        DamageInfo info = record;
        info.DamagedRigidbody = character->RootRigidbody();
        // A unit direction away from the mine: an offset of (3, 0, 4) has length 5 and gives (0.6,
        // 0, 0.8). A victim almost exactly at the centre gets zero, which avoids dividing by a
        // length near zero.
        info.ForceDirection = distance < 0.00001f ? engine::Vector3(0) : offset / distance;
        if (HealthComponent* health = character->GetHealthComponent()) health->TryDamage(info);
    }
    for (const auto& prop : breakables)
        if (BreakableObject* breakable = prop.Get()) breakable->TriggerBreak();
    // Members may be touched again only after this check.
    if (!self) return;
    if (_destroyRoutine) DelayManager::Instance()->StopExecuter(_destroyRoutine);
    // Disabling waits for the next frame, when the explosion's own calls have returned.
    _destroyRoutine = DelayManager::Instance()->ExecuteInOneFrame([self] {
        if (self) self->DisableObject();
    });
}

// Stops both delayed steps, so a disposed mine neither explodes nor disables itself later.
void Mine::Dispose() {
    ObstacleTriggerBase::Dispose();
    if (_destroyRoutine) DelayManager::Instance()->StopExecuter(_destroyRoutine);
    if (_explosionDelayRoutine) DelayManager::Instance()->StopExecuter(_explosionDelayRoutine);
    _destroyRoutine = {};
}

const engine::TypeRegistration Mine::reflection =
    engine::TypeBuilder<Mine, ObstacleTriggerBase>()
        .Field("_isExplosionOnTriggered", &Mine::_isExplosionOnTriggered)
        .Field("_explosionDelay", &Mine::_explosionDelay)
        .Field("_activateEffect", &Mine::_activateEffect)
        .Field("_explodeEffect", &Mine::_explodeEffect)
        .Field("_damageInfo", &Mine::_damageInfo)
        .Field("_activateZone", &Mine::_activateZone)
        .Field("_deactivateZone", &Mine::_deactivateZone)
        .Field("_timerSound", &Mine::_timerSound)
        .Field("_explosionSounds", &Mine::_explosionSounds);

} // namespace qv
