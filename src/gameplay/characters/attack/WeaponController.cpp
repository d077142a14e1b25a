/*
 * Keeps the list of weapons a character carries and turns their hits into damage and sound.
 * Initialize listens to the collision controller's take and throw events, then puts a copy of the
 * start weapon into the hands that have no default object. A taken weapon enters _currentWeapons
 * through OnTakeObstacle and leaves it through OnTrowObstacle; while it is listed, its OnTryDamage
 * event ends in OnWeaponTryDamage, which filters by team before any health is touched. Unsubscribe
 * undoes all these subscriptions and therefore runs both at the start of Initialize and in
 * Dispose.
 */
#include "gameplay/characters/attack/WeaponController.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "core/content/ConfigLookup.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/characters/attack/AutoDamageController.h"
#include "gameplay/characters/attack/WeaponBase.h"
#include "gameplay/characters/attack/WeaponSettings.h"
#include "gameplay/characters/collision/AutoTakeComponent.h"
#include "gameplay/characters/collision/CharacterCollisionController.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void WeaponController::OnValidate() {
    if (!_character) _character = GetComponent<CharacterBase>();
}

void WeaponController::Initialize() {
    OnValidate();
    // Must come before the new subscriptions: a repeated Initialize would otherwise leave two of
    // them, and each take would be handled twice. It also empties _currentWeapons.
    Unsubscribe();
    _soundSettings = ConfigLookup::Get<SoundSettings>();
    CharacterBase* character = _character.Get();
    if (character)
        if (AutoDamageController* attack = character->GetAutoDamageController())
            attack->SetCurrentDamageInfo(_startDamageInfo);

    CharacterCollisionController* collision = character ? character->CharacterCollision() : nullptr;
    if (collision) {
        collision->OnTakeObstacle.Subscribe(this, &WeaponController::OnTakeObstacle);
        collision->OnTrowObstacle.Subscribe(this, &WeaponController::OnTrowObstacle);
        // Remembered separately from _character, so that Unsubscribe reaches the very controller
        // subscribed to here even if the character reference changes later.
        _subscribedCollision = collision;
    }

    // The hands belong to the collision controller, so without one the start weapon is not even
    // looked up.
    if (!_startWeapon.empty() && collision) {
        const WeaponInfo* info = WeaponSettings::Instance()->GetWeaponInfo(_startWeapon);
        WeaponBase* weaponTemplate = info ? info->WeaponTemplate.Get() : nullptr;
        if (!weaponTemplate) {
            engine::Log::Error("WeaponController: no weapon named '" + _startWeapon + "' for '" +
                               gameObject()->GetName() + "'");
        } else {
            // The copy is made under the current level because TryTake remembers the parent it
            // finds; a dropped weapon then goes back under the level. Without a level it has no
            // parent.
            CommonLevel* level =
                CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
            for (const engine::Ref<AutoTakeComponent>& ref : collision->TakeComponents()) {
                AutoTakeComponent* hand = ref.Get();
                // A hand with its own default object is left free here, since the collision
                // controller fills it at the end of the frame and TryTake refuses a hand that
                // already holds something.
                if (!hand || hand->DefaultTakableObstacle()) continue;
                WeaponBase* weapon = engine::Instantiate(weaponTemplate, level ? level->transform() : nullptr);
                if (!weapon) continue;
                weapon->IsDefaultObstacle = true;
                // The handler is called directly instead of raising the collision controller's
                // event, so other listeners of that event do not hear of start weapons. A copy the
                // hand refuses is destroyed, or it would stay behind in the level.
                if (hand->TryTake(weapon))
                    OnTakeObstacle(weapon);
                else
                    engine::Destroy(weapon->gameObject());
            }
        }
    }
    SwitchWeaponsAvailability(false);
}

void WeaponController::Dispose() { Unsubscribe(); }

void WeaponController::Unsubscribe() {
    // The reference is stored as a plain engine object, hence the cast. If the controller is gone
    // or was never set, the cast gives null and only the weapons are handled.
    if (auto* collision = dynamic_cast<CharacterCollisionController*>(_subscribedCollision.Get())) {
        collision->OnTakeObstacle.Unsubscribe(engine::Action<TakableObstacle*>(this, &WeaponController::OnTakeObstacle));
        collision->OnTrowObstacle.Unsubscribe(engine::Action<TakableObstacle*>(this, &WeaponController::OnTrowObstacle));
    }
    _subscribedCollision.Reset();
    for (const engine::Ref<WeaponBase>& ref : _currentWeapons)
        if (WeaponBase* weapon = ref.Get())
            weapon->OnTryDamage.Unsubscribe(
                engine::Action<CharacterBase*, const DamageInfo&>(this, &WeaponController::OnWeaponTryDamage));
    // Only the list is emptied; the weapons themselves stay in the hands until the collision
    // controller throws them.
    _currentWeapons.clear();
}

void WeaponController::HideWeapons() {
    for (const engine::Ref<WeaponBase>& ref : _currentWeapons)
        if (WeaponBase* weapon = ref.Get()) weapon->gameObject()->SetActive(false);
}

// Changes the weapons' active flag only, while HideWeapons switches their whole game objects off.
void WeaponController::SwitchWeaponsAvailability(bool isAvailable) {
    for (const engine::Ref<WeaponBase>& ref : _currentWeapons)
        if (WeaponBase* weapon = ref.Get()) weapon->SwitchActivity(isAvailable);
}

void WeaponController::OnTakeObstacle(TakableObstacle* obstacle) {
    CharacterBase* character = _character.Get();
    if (auto* weapon = dynamic_cast<WeaponBase*>(obstacle)) {
        _currentWeapons.emplace_back(weapon);
        // A new weapon starts inactive, whatever state it was in before, until
        // SwitchWeaponsAvailability(true) is called.
        weapon->SwitchActivity(false);
        weapon->OnTryDamage.Subscribe(this, &WeaponController::OnWeaponTryDamage);
        // The latest weapon wins: when two hands take one after the other, the auto attack ends up
        // with the second weapon's attack info. The damage info set in Initialize is not changed
        // here.
        if (character)
            if (AutoDamageController* attack = character->GetAutoDamageController())
                attack->SetCurrentAttackInfo(weapon->GetAttackInfo());
    }
    // Outside the weapon check, so taking an object that is not a weapon starts this animation
    // too.
    if (character)
        if (AnimatorControllerBase* animator = character->AnimatorController()) animator->PlayWeapon(true);
}

void WeaponController::OnTrowObstacle(TakableObstacle* obstacle) {
    for (auto at = _currentWeapons.begin(); at != _currentWeapons.end(); ++at) {
        // Entries are matched by object identity. A thrown object that is not a weapon matches
        // nothing, and the list stays as it is.
        if (at->Get() != obstacle) continue;
        (*at)->OnTryDamage.Unsubscribe(
            engine::Action<CharacterBase*, const DamageInfo&>(this, &WeaponController::OnWeaponTryDamage));
        // Erasing invalidates the iterator, so the unsubscription has to come first and the loop
        // has to end right after.
        _currentWeapons.erase(at);
        return;
    }
}

void WeaponController::OnWeaponTryDamage(CharacterBase* target, const DamageInfo& damage) {
    CharacterBase* character = _character.Get();
    if (!target || !character) return;
    // Characters without a team and members of the wielder's own team take no damage, and the
    // early return also keeps the hit silent.
    if (target->GetCharacterTeam() == CharacterTeam::None || target->GetCharacterTeam() == character->GetCharacterTeam())
        return;
    // The damage is the one the weapon sends with its event, not _startDamageInfo. A target
    // without a health component is skipped here, but the attack sound below still plays.
    if (HealthComponent* health = target->GetHealthComponent()) health->TryDamage(damage);
    if (_soundSettings && _soundSettings->AttackSounds()) SfxAudioSystem::Instance()->Play(_soundSettings->AttackSounds());
}

// Only the editor fields are registered; the weapon list, the sound settings and the subscribed
// controller are filled at run time.
const engine::TypeRegistration WeaponController::reflection =
    engine::TypeBuilder<WeaponController, engine::Behaviour>()
        .Field("_startDamageInfo", &WeaponController::_startDamageInfo)
        .Field("_character", &WeaponController::_character)
        .Field("_startWeapon", &WeaponController::_startWeapon);

} // namespace qv
