/*
 * Builds an end marker carrying the type name that TimelineEndMarker::Is compares against.
 */
#include "core/events/TimelineEndMarker.h"

namespace qv {

engine::TimelineMarker TimelineEndMarker::Create(double time) {
    engine::TimelineMarker marker;
    marker.time = time;
    marker.type = TypeName;
    marker.id = "";
    marker.flags = Flags;
    return marker;
}

} // namespace qv
