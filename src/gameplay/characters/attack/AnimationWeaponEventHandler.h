#pragma once
// Turns the attack animation's events into hits: an active key deals the damage, an inactive
// one ends the swing.

#include <string>
#include <vector>

#include "core/events/AnimationEventHandler.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AutoDamageController;

class AnimationWeaponEventHandler : public AnimationEventHandler {
public:
    struct EventInfo {
        std::string Key;
        bool IsActive = false;
    };

    void OnEvent(const std::string& key) override;

    // Editor data.
    engine::Ref<AutoDamageController> _autoDamageController;
    std::vector<EventInfo> _eventInfos;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
