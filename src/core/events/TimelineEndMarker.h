#pragma once
// The marker put at the end of a timeline. It is retroactive, so a director started past it
// still reports the end.

#include <string>

#include "platform/animation/TimelineAsset.h"

namespace qv {

class TimelineEndMarker {
public:
    static constexpr const char* TypeName = "TimelineEndMarker";
    static constexpr int Flags = engine::NotificationRetroactive;

    // A marker of this kind at `time`, with an empty identifier.
    static engine::TimelineMarker Create(double time);
    static bool Is(const engine::TimelineMarker& marker) { return marker.type == TypeName; }
};

} // namespace qv
