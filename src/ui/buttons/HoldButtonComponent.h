#pragma once
// Repeats a button's click while it is held: the first repeat after a hold time, then one per
// cooldown, on scaled time, at most one a frame; only while the button is interactable.

#include "platform/ui/controls/Button.h"
#include "platform/engine/objects/Object.h"
#include "ui/buttons/UiPointerComponentBase.h"

namespace engine {
class Button;
}

namespace qv {

class HoldButtonComponent : public UiPointerComponentBase {
public:
    void Hide() override;
    void OnPointerUp() override;
    void OnPointerDown() override;
    void LateUpdate() override;

    void Setup(engine::Button* button, float timeToClick = 0.5f, float holdCooldown = 0.1f) {
        _button = button;
        _timeToClick = timeToClick;
        _holdCooldown = holdCooldown;
    }
    bool IsHolding() const { return _pointerDown; }

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::Button> _button;
    float _timeToClick = 0.5f;
    float _holdCooldown = 0.1f;
    bool _pointerDown = false;
    float _holdTime = 0;
    float _holdCoolDownTime = 0;
};

} // namespace qv
