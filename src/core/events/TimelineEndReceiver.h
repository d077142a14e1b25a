#pragma once
// Sits next to a timeline director and tells listeners when playback reaches the end marker.

#include "platform/animation/INotificationReceiver.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class TimelineEndReceiver : public engine::Behaviour, public engine::INotificationReceiver {
public:
    engine::Event<> OnTimelineEnd;

    void OnNotify(engine::PlayableDirector& origin, const engine::TimelineMarker& notification) override;
};

} // namespace qv
