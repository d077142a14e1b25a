#pragma once
// Switches two sets of scene objects in opposite directions: the first set is active when the
// switcher is on, the second when it is off. Held by value inside the component that uses it.

#include <optional>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class SceneObjectsSwitcher {
public:
    std::vector<engine::Ref<engine::GameObject>> enabledSceneObjects;
    std::vector<engine::Ref<engine::GameObject>> disabledSceneObjects;

    // Applies only on a change of state (or the first time), unless forced.
    void SwitchActivity(bool isEnabled, bool isForce = false);
    // Every object of both sets to the same state; the next SwitchActivity always applies.
    void SwitchFullActivity(bool isEnabled);
    static void Switch(bool isEnabled, const std::vector<engine::Ref<engine::GameObject>>& sceneObjects);

    std::optional<bool> IsActive() const { return _isActive; }

private:
    static const engine::TypeRegistration reflection;
    std::optional<bool> _isActive;
};

} // namespace qv
