#pragma once
// Sends its exit key on the event bus when the animator leaves the state it is attached to;
// screens and popups wait on such keys for their animations to end.

#include <string>

#include "platform/animation/StateMachineBehaviour.h"

namespace qv {

class StateAnimatorListener : public engine::StateMachineBehaviour {
public:
    std::string exitKey;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

} // namespace qv
