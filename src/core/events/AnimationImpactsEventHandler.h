#pragma once
// Plays the feedback of the first record whose key an animation event names.

#include <string>
#include <vector>

#include "core/events/AnimationEventHandler.h"
#include "core/content/GameImpactInfo.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

struct AnimationImpactEventInfo {
    std::string Key;
    GameImpactInfo Impact;
};

class AnimationImpactsEventHandler : public AnimationEventHandler {
public:
    std::vector<AnimationImpactEventInfo>& Records() { return _eventInfos; }

protected:
    void EventHandled(const std::string& eventKey) override;

private:
    static const engine::TypeRegistration reflection;
    std::vector<AnimationImpactEventInfo> _eventInfos;
};

} // namespace qv
