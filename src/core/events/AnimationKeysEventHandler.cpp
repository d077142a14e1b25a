/*
 * Translates an animation's key into a bus key: the first matching record's EventKey is sent
 * without parameters, and an unmatched key sends nothing. The send is synchronous, so bus handlers
 * run before EventHandled returns.
 */
#include "core/events/AnimationKeysEventHandler.h"

#include "core/events/EventsManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AnimationKeysEventHandler::EventHandled(const std::string& eventKey) {
    if (AnimationKeyEventInfo* record = FindRecord(_infos, eventKey))
        EventsManager::Instance()->Send(record->EventKey);
}

QV_REFLECT_RECORD(AnimationKeyEventInfo)
    .Field("Key", &AnimationKeyEventInfo::Key)
    .Field("EventKey", &AnimationKeyEventInfo::EventKey);
const engine::TypeRegistration AnimationKeysEventHandler::reflection =
    engine::TypeBuilder<AnimationKeysEventHandler, AnimationEventHandler>().Field(
        "_infos", &AnimationKeysEventHandler::_infos);

} // namespace qv
