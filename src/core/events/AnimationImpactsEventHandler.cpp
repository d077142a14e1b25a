/*
 * Finds the first record with the event's key and plays the impact stored in it; a key without a
 * record does nothing. The record type and the private list are registered by name for reflection.
 */
#include "core/events/AnimationImpactsEventHandler.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AnimationImpactsEventHandler::EventHandled(const std::string& eventKey) {
    if (AnimationImpactEventInfo* record = FindRecord(_eventInfos, eventKey)) record->Impact.Impact();
}

QV_REFLECT_RECORD(AnimationImpactEventInfo)
    .Field("Key", &AnimationImpactEventInfo::Key)
    .Field("Impact", &AnimationImpactEventInfo::Impact);
const engine::TypeRegistration AnimationImpactsEventHandler::reflection =
    engine::TypeBuilder<AnimationImpactsEventHandler, AnimationEventHandler>().Field(
        "_eventInfos", &AnimationImpactsEventHandler::_eventInfos);

} // namespace qv
