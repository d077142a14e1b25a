#pragma once
// Sends the bus key of the first record whose key an animation event names, so animations
// authored in content can tell screens and the HUD that they reached a moment.

#include <string>
#include <vector>

#include "core/events/AnimationEventHandler.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

struct AnimationKeyEventInfo {
    std::string Key;
    std::string EventKey;
};

class AnimationKeysEventHandler : public AnimationEventHandler {
public:
    std::vector<AnimationKeyEventInfo>& Records() { return _infos; }

protected:
    void EventHandled(const std::string& eventKey) override;

private:
    static const engine::TypeRegistration reflection;
    std::vector<AnimationKeyEventInfo> _infos;
};

} // namespace qv
