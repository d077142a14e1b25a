#pragma once
// Mixed into a component that answers animation events: it registers handlers by event name, and
// an animator on the same object calls the handler named by each event its clips reach.

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/animation/AnimationClip.h"

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    // False when this receiver has no handler of the event's name.
    bool HandleAnimationEvent(const AnimationEvent& event);
    bool HasAnimationEventHandler(const std::string& functionName) const;

protected:
    void RegisterAnimationEvent(const std::string& functionName, std::function<void()> handler);
    void RegisterAnimationEvent(const std::string& functionName, std::function<void(const AnimationEvent&)> handler);
    void RegisterAnimationEventString(const std::string& functionName, std::function<void(const std::string&)> handler);
    void RegisterAnimationEventInt(const std::string& functionName, std::function<void(int)> handler);
    void RegisterAnimationEventFloat(const std::string& functionName, std::function<void(float)> handler);
    // The object may be null: the reference was never set, or its object is destroyed.
    void RegisterAnimationEventObject(const std::string& functionName, std::function<void(Object*)> handler);
    void UnregisterAnimationEvent(const std::string& functionName);

private:
    std::unordered_map<std::string, std::function<void(const AnimationEvent&)>> _handlers;
};

} // namespace engine
