/*
 * Switches a weapon between lying in the level and being held. Both states go through
 * SwitchTakeActivity, which flips the collider, animator, switcher and root poses together. It
 * relies on rotations recorded once in OnCreate, and a weapon without an animator skips all of it.
 */
#include "gameplay/characters/attack/WeaponBase.h"

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void WeaponBase::OnCreate() {
    TakableObstacle::OnCreate();
    if (!_animator) return;
    // Recorded before the first switch, since every later return to the lying state restores these
    // rotations.
    for (const engine::Ref<engine::Transform>& ref : _rootTransforms)
        if (engine::Transform* root = ref.Get()) _rootRememberedRotations[root] = root->localRotation();
    SwitchTakeActivity(false);
}

void WeaponBase::Activate() {
    TakableObstacle::Activate();
    SwitchTakeActivity(true);
    // Cleared after the switch, so taking a weapon still marked as default plays no pick-up
    // effect.
    IsDefaultObstacle = false;
}

void WeaponBase::Deactivate() {
    TakableObstacle::Deactivate();
    SwitchTakeActivity(false);
}

void WeaponBase::SwitchTakeActivity(bool taking) {
    if (!_animator) return;
    if (taking && !IsDefaultObstacle)
        if (EffectSpawner* effect = _pickUpEffect.Get()) effect->Spawn();
    transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    // Collider and animator work only while the weapon is not taken.
    if (engine::Collider* collider = _takeCollider.Get()) collider->SetEnabled(!taking);
    _animator->SetEnabled(!taking);
    _takeableObjectsSwitcher.SwitchActivity(taking, false);
    for (const engine::Ref<engine::Transform>& ref : _rootTransforms) {
        engine::Transform* root = ref.Get();
        if (!root) continue;
        root->SetLocalPosition(engine::Vector3(0));
        if (taking) {
            // In the hand the roots are set to no rotation of their own.
            root->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        } else {
            const auto remembered = _rootRememberedRotations.find(root);
            // A root without a recorded rotation keeps its present one.
            if (remembered != _rootRememberedRotations.end()) root->SetLocalRotation(remembered->second);
        }
    }
}

const engine::TypeRegistration WeaponBase::reflection =
    engine::TypeBuilder<WeaponBase, TakableObstacle>()
        .Field("_character", &WeaponBase::_character)
        .Field("_damageInfo", &WeaponBase::_damageInfo)
        .Field("_pickUpEffect", &WeaponBase::_pickUpEffect)
        .Field("_animator", &WeaponBase::_animator)
        .Field("_takeableObjectsSwitcher", &WeaponBase::_takeableObjectsSwitcher)
        .Field("_rootTransforms", &WeaponBase::_rootTransforms)
        .Field("_takeCollider", &WeaponBase::_takeCollider)
        .Field("_attackInfo", &WeaponBase::_attackInfo);

// Adds no fields; the data is that of WeaponBase.
const engine::TypeRegistration Punch::reflection = engine::TypeBuilder<Punch, WeaponBase>();

} // namespace qv
