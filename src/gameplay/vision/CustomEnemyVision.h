#pragma once
// An enemy's view cone: as wide and as long as its automatic attack sees, in the attack
// material while the enemy has a target.

#include "gameplay/vision/VisionBase.h"

namespace qv {

class AutoDamageController;

class CustomEnemyVision : public VisionBase {
public:
    float FovAngle() const override;
    float DistanceToAttack() const override;
    void OnEnable() override { Listen(); }
    void OnDisable() override;
    // Follows the attack's targeting (once; also when the attack was wired after waking).
    void Listen();

    // Editor data.
    engine::Ref<AutoDamageController> _damageController;

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<AutoDamageController> _subscribed;
};

} // namespace qv
