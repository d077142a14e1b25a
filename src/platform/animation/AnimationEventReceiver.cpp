/*
 * Keeps one handler per event name in a map and calls the one that matches an incoming event. The
 * registration methods wrap handlers of different signatures in a single callable type, so
 * dispatch looks up the name and calls, without knowing which parameter the handler wants.
 * Registering a name again replaces its earlier handler.
 */
#include "platform/animation/AnimationEventReceiver.h"

namespace engine {

bool AnimationEventReceiver::HandleAnimationEvent(const AnimationEvent& event) {
    auto it = _handlers.find(event.functionName);
    // An entry may hold an empty std::function, and calling one throws, so it is reported as
    // unhandled, like a missing name.
    if (it == _handlers.end() || !it->second) return false;
    // A handler may unregister itself: call a copy.
    auto handler = it->second;
    handler(event);
    return true;
}

bool AnimationEventReceiver::HasAnimationEventHandler(const std::string& functionName) const {
    return _handlers.count(functionName) > 0;
}

void AnimationEventReceiver::RegisterAnimationEvent(const std::string& functionName, std::function<void()> handler) {
    _handlers[functionName] = [h = std::move(handler)](const AnimationEvent&) { h(); };
}
void AnimationEventReceiver::RegisterAnimationEvent(const std::string& functionName,
                                                    std::function<void(const AnimationEvent&)> handler) {
    _handlers[functionName] = std::move(handler);
}
void AnimationEventReceiver::RegisterAnimationEventString(const std::string& functionName,
                                                          std::function<void(const std::string&)> handler) {
    // The wrapper picks the one parameter out of the event, so the handler does not depend on
    // AnimationEvent.
    _handlers[functionName] = [h = std::move(handler)](const AnimationEvent& e) { h(e.stringParameter); };
}
void AnimationEventReceiver::RegisterAnimationEventInt(const std::string& functionName, std::function<void(int)> handler) {
    _handlers[functionName] = [h = std::move(handler)](const AnimationEvent& e) { h(e.intParameter); };
}
void AnimationEventReceiver::RegisterAnimationEventFloat(const std::string& functionName, std::function<void(float)> handler) {
    _handlers[functionName] = [h = std::move(handler)](const AnimationEvent& e) { h(e.floatParameter); };
}
void AnimationEventReceiver::RegisterAnimationEventObject(const std::string& functionName,
                                                          std::function<void(Object*)> handler) {
    // The reference is resolved when the event fires, not at registration.
    _handlers[functionName] = [h = std::move(handler)](const AnimationEvent& e) { h(e.objectReferenceParameter.Get()); };
}
// Erasing a name that was not registered does nothing.
void AnimationEventReceiver::UnregisterAnimationEvent(const std::string& functionName) { _handlers.erase(functionName); }

} // namespace engine
