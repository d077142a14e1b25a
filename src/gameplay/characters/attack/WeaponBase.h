#pragma once
// A weapon: a carried object that shows its held look while taken and its lying look (with its
// own animator and take collider) while on the ground.

#include <map>
#include <vector>

#include "gameplay/characters/attack/AttackInfo.h"
#include "gameplay/characters/collision/TakableObstacle.h"
#include "gameplay/common/DamageInfo.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "ui/SceneObjectsSwitcher.h"

namespace engine {
class Animator;
class Collider;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CharacterBase;

class WeaponBase : public TakableObstacle {
public:
    engine::Event<CharacterBase*, const DamageInfo&> OnTryDamage;

    void Activate() override;
    void SwitchActivity(bool isActive) override { _isActive = isActive; }
    void Deactivate() override;

    const DamageInfo& StartDamageInfo() const { return _damageInfo; }
    const qv::AttackInfo& GetAttackInfo() const { return _attackInfo; }
    bool IsActive() const { return _isActive; }

    // Editor data.
    engine::Ref<CharacterBase> _character;
    DamageInfo _damageInfo;
    engine::Ref<EffectSpawner> _pickUpEffect;
    engine::Ref<engine::Animator> _animator;
    SceneObjectsSwitcher _takeableObjectsSwitcher;
    std::vector<engine::Ref<engine::Transform>> _rootTransforms;
    engine::Ref<engine::Collider> _takeCollider;
    qv::AttackInfo _attackInfo;

protected:
    void OnCreate() override;

private:
    static const engine::TypeRegistration reflection;
    void SwitchTakeActivity(bool taking);
    bool _isActive = false;
    std::map<const engine::Transform*, engine::Quaternion> _rootRememberedRotations;
};

class Punch : public WeaponBase {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
