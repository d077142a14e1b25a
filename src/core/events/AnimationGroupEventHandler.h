#pragma once
// Passes every animation event it receives to a list of other handlers, each of which applies
// its own lock, so one animation can drive handlers on several objects.

#include <string>
#include <vector>

#include "core/events/AnimationEventHandler.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AnimationGroupEventHandler : public AnimationEventHandler {
public:
    std::vector<engine::Ref<AnimationEventHandler>>& Handlers() { return _handlers; }

protected:
    void EventHandled(const std::string& eventKey) override;

private:
    static const engine::TypeRegistration reflection;
    std::vector<engine::Ref<AnimationEventHandler>> _handlers;
    // A group listed inside itself (directly or through other groups) stops there.
    bool _isDispatching = false;
};

} // namespace qv
