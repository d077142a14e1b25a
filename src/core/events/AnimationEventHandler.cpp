/*
 * Binds the "OnEvent" animation event to the virtual OnEvent at construction; that method drops
 * the key while IsLocked is set and otherwise passes it to EventHandled.
 */
#include "core/events/AnimationEventHandler.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

AnimationEventHandler::AnimationEventHandler() {
    RegisterAnimationEventString("OnEvent", [this](const std::string& eventKey) { OnEvent(eventKey); });
}

void AnimationEventHandler::OnEvent(const std::string& eventKey) {
    if (!IsLocked) EventHandled(eventKey);
}

QV_REFLECT_TYPE(AnimationEventHandler, engine::Behaviour).Field("IsLocked", &AnimationEventHandler::IsLocked);

} // namespace qv
