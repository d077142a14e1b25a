#pragma once
// A control element revealed through its animator: the "Show" trigger after a delay, and on
// hide the "Hide" trigger and then the hidden look after their own delays.

#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/controls/ScreenControlElementBase.h"

namespace engine {
class Animator;
}

namespace qv {

class AnimatedScreenControlElement : public ScreenControlElementBase {
public:
    // A reveal that starts waiting also drops a hide still pending from before, which would
    // otherwise hide the element and end its wait.
    void TryShow() override;
    void Show() override;
    void Hide() override;
    void TryFinishStartShow() override;
    virtual void FinishShow();

    void Setup(engine::Animator* animator, float showDelay, float additionalShowDelay, float hideStartDelay,
               float hideDuration);
    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void StopRoutines();
    void BaseHide() { ScreenControlElementBase::Hide(); }
    void BaseShow() { ScreenControlElementBase::Show(); }

    float _showDelay = 0;
    float _additionalShowDelay = 0;
    engine::Ref<engine::Animator> _animator;
    float _hideStartDelay = 0;
    float _hideDuration = 0;
    engine::RoutineHandle _hideRoutine;
    engine::RoutineHandle _showRoutine;
    bool _isSkipWaitElements = false;
};

} // namespace qv
