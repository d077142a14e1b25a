/*
 * Looks the key up with the base class's FindRecord, so a later record with the same key is not
 * reached, even when the first has no live effect. The registrations expose the record's fields
 * and the private list by name.
 */
#include "core/events/AnimationEffectEventHandler.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AnimationEffectEventHandler::EventHandled(const std::string& eventKey) {
    // A record whose spawner was destroyed (or never set) spawns nothing.
    AnimationEffectEventInfo* record = FindRecord(_eventInfos, eventKey);
    if (record && record->Effect) record->Effect->Spawn();
}

QV_REFLECT_RECORD(AnimationEffectEventInfo)
    .Field("Key", &AnimationEffectEventInfo::Key)
    .Field("Effect", &AnimationEffectEventInfo::Effect);
const engine::TypeRegistration AnimationEffectEventHandler::reflection =
    engine::TypeBuilder<AnimationEffectEventHandler, AnimationEventHandler>().Field(
        "_eventInfos", &AnimationEffectEventHandler::_eventInfos);

} // namespace qv
