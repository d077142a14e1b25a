#pragma once
// An object a character can pick up (weapons are such objects). While held it is flagged taken;
// after a drop it stays flagged for a cool-down, so nobody takes it again at once.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class Rigidbody;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TakableObstacle : public engine::Behaviour {
public:
    void Awake() override { OnCreate(); }
    void OnDestroy() override;

    // Taken: flagged as held.
    virtual void Activate();
    virtual void SwitchActivity(bool) {}
    // Dropped: the held flag clears after the cool-down (scaled time).
    virtual void Deactivate();

    // World position = point's, forward = point's forward.
    void ApplyNewTakePoint(engine::Transform* point);

    bool CanTake() const { return _canTake && !_isTaking; }
    bool IsTaking() const { return _isTaking; }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    engine::Transform* DefaultParent() const { return _defaultParent.Get(); }

    bool IsDefaultObstacle = false;

    // Editor data.
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _canTake = true;
    float _delayToDeactivate = 1.f;

protected:
    // Remembers the parent it was created under.
    virtual void OnCreate();
    bool _isTaking = false;

private:
    static const engine::TypeRegistration reflection;
    void StopCoolDown();
    engine::RoutineHandle _deactivateRoutine;
    engine::Ref<engine::Transform> _defaultParent;
};

} // namespace qv
