#pragma once
// Spawns the effect of the first record whose key an animation event names, at the spawner's place.

#include <string>
#include <vector>

#include "core/events/AnimationEventHandler.h"
#include "gameplay/effects/EffectSpawner.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

struct AnimationEffectEventInfo {
    std::string Key;
    engine::Ref<EffectSpawner> Effect;
};

class AnimationEffectEventHandler : public AnimationEventHandler {
public:
    std::vector<AnimationEffectEventInfo>& Records() { return _eventInfos; }

protected:
    void EventHandled(const std::string& eventKey) override;

private:
    static const engine::TypeRegistration reflection;
    std::vector<AnimationEffectEventInfo> _eventInfos;
};

} // namespace qv
