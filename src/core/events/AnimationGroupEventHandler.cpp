/*
 * Forwards a key to each live handler through its OnEvent, while a flag makes a nested dispatch of
 * the same group return at once.
 */
#include "core/events/AnimationGroupEventHandler.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AnimationGroupEventHandler::EventHandled(const std::string& eventKey) {
    if (_isDispatching) return;
    _isDispatching = true;
    // A copy is walked, so a handler may change the list during the call without breaking the
    // loop.
    for (const auto& handler : std::vector<engine::Ref<AnimationEventHandler>>(_handlers))
        if (handler) handler->OnEvent(eventKey);
    _isDispatching = false;
}

const engine::TypeRegistration AnimationGroupEventHandler::reflection =
    engine::TypeBuilder<AnimationGroupEventHandler, AnimationEventHandler>().Field(
        "_handlers", &AnimationGroupEventHandler::_handlers);

} // namespace qv
