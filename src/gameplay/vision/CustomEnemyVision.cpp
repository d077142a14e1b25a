/*
 * Takes the cone's angle and reach from the enemy's automatic attack and recolours the cone when
 * that attack switches targeting. _subscribed holds the attack that was really subscribed to, so a
 * repeated Listen does nothing and OnDisable unsubscribes from that same object. Clearing it there
 * lets the next enable subscribe again.
 */
#include "gameplay/vision/CustomEnemyVision.h"

#include "gameplay/characters/attack/AutoDamageController.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// With no attack the angle is 0, which VisionBase::Initialize rejects.
float CustomEnemyVision::FovAngle() const {
    AutoDamageController* attack = _damageController.Get();
    return attack ? attack->FovAngle() : 0.f;
}

float CustomEnemyVision::DistanceToAttack() const {
    AutoDamageController* attack = _damageController.Get();
    return attack ? attack->DistanceToAttack() : 0.f;
}

void CustomEnemyVision::Listen() {
    AutoDamageController* attack = _damageController.Get();
    if (!attack || _subscribed || !isActiveAndEnabled()) return;
    attack->OnSwitchTargeting.Subscribe(this, &CustomEnemyVision::SetColorVision);
    _subscribed = attack;
}

void CustomEnemyVision::OnDisable() {
    if (AutoDamageController* attack = _subscribed.Get())
        attack->OnSwitchTargeting.Unsubscribe(this, &CustomEnemyVision::SetColorVision);
    _subscribed = nullptr;
}

const engine::TypeRegistration CustomEnemyVision::reflection =
    engine::TypeBuilder<CustomEnemyVision, VisionBase>().Field("_damageController", &CustomEnemyVision::_damageController);

} // namespace qv
