/*
 * Re-raises state entry and exit as events, passing the state info on entry alone, and registers a
 * factory for the type during static initialisation. The factory reads none of its JSON fields, so
 * subscribers are added after creation.
 */
#include "core/events/StateMachineCustomBehaviour.h"

#include <nlohmann/json.hpp>

namespace qv {

void StateMachineCustomBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& stateInfo,
                                               int) {
    OnStateEnterEvent.Invoke(stateInfo);
}

void StateMachineCustomBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    OnStateExitEvent.Invoke();
}

namespace {
const bool registered = [] {
    engine::StateMachineBehaviour::RegisterType("StateMachineCustomBehaviour", [](const nlohmann::json&) {
        return std::make_shared<StateMachineCustomBehaviour>();
    });
    return true;
}();
} // namespace

} // namespace qv
