#pragma once
// A prop that shatters (crate, vase, glass): a hard enough hit, a trigger entry or an explosion
// swaps its intact model (the child "object") for a copy of its fragment template, whose pieces
// fly apart, play a sound and a haptic impact, lose their colliders after a while and vanish.
// The delayed steps hold the pieces weakly, so a level torn down first leaves them nothing to do.

#include <memory>
#include <vector>

#include "core/singletons/MulticallInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "services/haptics/ImpactFeedback.h"

namespace engine {
class Collider;
class Collision;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
class TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;

class BreakableObject : public engine::Behaviour {
public:
    static constexpr float AdaptiveScaleCorrectionFactor = 0.95f;

    engine::Event<> OnBeforeBreak;
    engine::Event<> OnBreak;

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    void TriggerBreak();
    // Breaks it, then pushes every piece along `direction` with a spread of percentRandom %.
    void TriggerBreak(engine::Vector3 direction, float force, float percentRandom);

    // Random force and torque on every piece from startIndex on.
    void AddForce(float force, int startIndex = 0);
    void AddForce(engine::Rigidbody* body, float force);
    void AddForce(engine::Rigidbody* body, engine::Vector3 direction, float minForce, float maxForce);
    void AddForce(engine::Rigidbody* body, engine::Vector3 force, engine::Vector3 torque);
    void SwitchRigidbodyKinematic(bool isActive, int startIndex = 0);
    void SwitchRigidbodyKinematic(engine::Rigidbody* body, bool isActive);

    bool CanBreak() const { return _canBreak; }
    void SetCanBreak(bool value) { _canBreak = value; }
    // The intact model, the child named "object"; empty once broken.
    engine::Transform* DestroyObject() const;
    const std::vector<engine::Ref<engine::Rigidbody>>& FragmentsRigidbodies() const { return fragmentsRigidbodies; }
    bool IsBroken() const { return broken; }
    bool IsTriggered() const { return isTriggered; }
    bool CanCollision() const { return canCollision; }
    engine::Transform* Fragments() const { return frags.Get(); }
    engine::GameObject* FragmentSet() const;

    // Editor data.
    std::shared_ptr<engine::GameObject> fragments;
    bool _shouldSwitchFragmentsActivity = false;
    float waitForRemoveCollider = 1.f;
    float waitForRemoveRigid = 10.f;
    float waitForDestroy = 2.f;
    bool shouldDestroyMainObject = true;
    float explosiveForce = 350.f;
    float durability = 5.f;
    engine::Ref<engine::ParticleSystem> breakParticles;
    bool adaptiveScale = false;
    MulticallInfo breakMulticallInfo = MulticallInfo::Default();
    std::shared_ptr<AudioSystemUnit> breakSound;
    ImpactFeedback breakImpact = ImpactFeedback::None;
    int ignoredCollisionLayers = 0; // layer mask
    int ignoredTriggerLayers = 0;   // layer mask
    float ignoreCollisionStartDelay = -1.f;
    int ignoreCollisionStartFrames = -1;

private:
    static const engine::TypeRegistration reflection;
    void BreakSequence(const std::vector<std::pair<std::string, bool>>& intactParts);
    void ScheduleSettling();
    void Keep(engine::RoutineHandle handle);

    bool isTriggered = false;
    bool broken = false;
    bool canCollision = false;
    bool _canBreak = true;
    engine::Ref<engine::Transform> fragmentd;
    engine::Ref<engine::Transform> frags;
    engine::Ref<engine::Collider> breakableCollider;
    std::vector<engine::Ref<engine::Rigidbody>> fragmentsRigidbodies;
    std::vector<engine::RoutineHandle> _pending;
};

} // namespace qv
