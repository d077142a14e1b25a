#pragma once
// Base of the traps of a level: a level trigger with an on/off state and an optional animator
// that gets "Activate" and "Deactivate". Each trap says what switching it on and off means.

#include "gameplay/triggers/TriggerBase.h"

namespace engine {
class Animator;
}

namespace qv {

class ObstacleTriggerBase : public TriggerBase {
public:
    static int ActivateAnimation();
    static int DeactivateAnimation();

    virtual void Deactivate() {}
    virtual void Activate() {}

    bool IsActive() const { return _isActive; }

    // Editor data.
    engine::Ref<engine::Animator> _animator;
    bool _isActive = false;

protected:
    // Sets the trigger on the animator when there is one.
    void SetAnimatorTrigger(int id);

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
