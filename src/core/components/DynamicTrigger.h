#pragma once
// A trigger volume that remembers which listeners are inside it and tells them when they enter
// and leave, and also when the trigger itself stops or resumes tracking (disabled, enabled).
// Listeners are held weakly: a destroyed listener is dropped, never called.

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
class Collider;
} // namespace engine

namespace qv {

// Implemented by a component that wants to know when it is inside a dynamic trigger; it is
// given the trigger's own collider.
class IDynamicTriggerListener {
public:
    virtual ~IDynamicTriggerListener() = default;
    virtual void OnDynamicTriggerEnter(engine::Collider* collider) = 0;
    virtual void OnDynamicTriggerExit(engine::Collider* collider) = 0;
};

class DynamicTrigger : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void StopTracking();
    void ResumeTracking();
    void SetActivity(bool isActive);
    void DestroySelfAndCollider();

    bool IsTracking() const { return _isTracking; }
    int ListenerCount() const { return static_cast<int>(_intersectingListeners.size()); }

private:
    static const engine::TypeRegistration reflection;
    static engine::Component* ListenerOf(engine::Collider* other);
    // Calls every listener in order, dropping destroyed ones on the way.
    void TellAll(bool entered);

    engine::Ref<engine::Collider> _collider;
    bool _isTracking = true;
    std::vector<engine::Ref<engine::Component>> _intersectingListeners;
};

} // namespace qv
