#pragma once
// Turns pointer presses into presses of 3-D buttons: while initialised, the frame the primary
// pointer goes down a ray from the main camera finds the button under it; the frame it goes up
// every pressed button is released. Dispose releases them at once and stops tracking.

#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class ClickableGameButton;

class ClickableButtonsController : public engine::Behaviour {
public:
    void Initialize();
    void Dispose();
    void Update() override;
    bool CanTrackClick() const { return _canTrackClick; }

    // Editor data.
    float _rayDistance = 100;
    std::vector<std::string> _clickableLayers;

private:
    static const engine::TypeRegistration reflection;
    void ReleaseAll();

    bool _canTrackClick = false;
    std::vector<engine::Ref<ClickableGameButton>> _pressedButtons;
};

} // namespace qv
