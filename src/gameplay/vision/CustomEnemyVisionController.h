#pragma once
// Shows an enemy's view cone and its alert sign: the cone works when its renderer is enabled
// in the template (otherwise its object goes off), and the alert shows while the enemy's
// automatic attack has a target. The enemy initialises and disposes it.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class GameObject;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AutoDamageController;
class CustomEnemyVision;

class CustomEnemyVisionController : public engine::Behaviour {
public:
    virtual void Initialize();
    // Stops listening and switches the cone's object off. Safe to call again.
    virtual void Dispose();
    void SetupEnemyVision();
    void SetAlerted(bool isAlerted);

    CustomEnemyVision* GetCustomEnemyVision() const { return _customEnemyVision.Get(); }
    bool IsEnemyVisionEnabled() const { return isEnemyVisionEnabled; }

    // Editor data.
    engine::Ref<CustomEnemyVision> _customEnemyVision;
    engine::Ref<AutoDamageController> _autoDamageController;
    engine::Ref<engine::GameObject> _alertObject;

private:
    static const engine::TypeRegistration reflection;
    bool isEnemyVisionEnabled = false;
    engine::Ref<AutoDamageController> _subscribed;
};

} // namespace qv
