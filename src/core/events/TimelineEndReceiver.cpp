/*
 * Raises OnTimelineEnd for end markers alone, so other markers delivered to this receiver have no
 * effect.
 */
#include "core/events/TimelineEndReceiver.h"

#include "core/events/TimelineEndMarker.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void TimelineEndReceiver::OnNotify(engine::PlayableDirector&, const engine::TimelineMarker& notification) {
    if (TimelineEndMarker::Is(notification)) OnTimelineEnd.Invoke();
}

QV_REFLECT_TYPE(TimelineEndReceiver, engine::Behaviour);

} // namespace qv
