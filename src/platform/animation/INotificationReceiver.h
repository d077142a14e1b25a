#pragma once
// Implemented by components that take timeline notifications: a director calls every receiver on
// its object with each marker its playback passes.

namespace engine {

class PlayableDirector;
struct TimelineMarker;

class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(PlayableDirector& origin, const TimelineMarker& notification) = 0;
};

} // namespace engine
