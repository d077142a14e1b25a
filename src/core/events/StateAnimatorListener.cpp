/*
 * Sends the exit key when an animator state is left, and registers a factory under the type's name
 * during static initialisation, so that listeners can be built from JSON fields.
 */
#include "core/events/StateAnimatorListener.h"

#include <nlohmann/json.hpp>

#include "core/events/EventsManager.h"
#include "platform/engine/basics/Log.h"

namespace qv {

void StateAnimatorListener::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    EventsManager::Instance()->Send(exitKey);
}

namespace {
const bool registered = [] {
    engine::StateMachineBehaviour::RegisterType("StateAnimatorListener", [](const nlohmann::json& fields) {
        auto listener = std::make_shared<StateAnimatorListener>();
        const auto key = fields.find("exitKey");
        // A missing exitKey leaves the key empty without a message, while one of another type is
        // logged; the listener is created either way.
        if (key != fields.end()) {
            if (key->is_string())
                listener->exitKey = key->get<std::string>();
            else
                engine::Log::Error(
                    "StateAnimatorListener: exitKey is not a text, the state sends the empty key");
        }
        return listener;
    });
    return true;
}();
} // namespace

} // namespace qv
