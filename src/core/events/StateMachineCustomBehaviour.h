#pragma once
// Turns an animator state's entry and exit into ordinary events that components subscribe to.

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class StateMachineCustomBehaviour : public engine::StateMachineBehaviour {
public:
    engine::Event<const engine::AnimatorStateInfo&> OnStateEnterEvent;
    engine::Event<> OnStateExitEvent;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

} // namespace qv
