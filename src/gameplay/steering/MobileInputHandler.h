#pragma once
// One-finger steering of the lead point. While the finger is down the vertical axis is 1 (run)
// and the horizontal axis is the signed angle in degrees from the finger's recent stroke to the
// lead point's heading laid on the screen; the anchor of the stroke jumps to the finger once it
// is more than a fraction of the screen width away, so the heading follows the latest stroke.
// Enabling and disabling the component switches steering on and off.

#include "gameplay/steering/IInputHandler.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonInputReader;
class CrowdController;

class MobileInputHandler : public BaseInputBehaviour {
public:
    engine::Event<> OnDraggingEnd;

    engine::Transform* ControlPoint() const { return _controlPoint.Get(); }
    float InputHeight() const override { return 0; }
    DirectionInfo CurrentDirection() const override;
    float HorizontalAxis() const override { return _currentDirection.x; }
    float VerticalAxis() const override { return _currentDirection.y; }
    bool IsControlInputActive() const override { return _isDragging; }
    bool IsControlXInputActive() const override;
    bool IsControlYInputActive() const override;
    bool IsDragging() const { return _isDragging; }
    // Steered by the finger; a code-driven handler returns false.
    virtual bool IsAutoControl() const { return true; }
    float MinMagnitude() const { return _minMagnitude; }
    engine::Vector3 Anchor() const { return _previousMousePosition; }

    // Both axes to zero, then OnDraggingEnd.
    void StopDragging();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Editor data.
    engine::Ref<engine::Transform> _controlPoint;
    engine::Ref<CrowdController> _crowdController;
    float _minMagnitudeCoefficient = 0.2f;
    engine::Ref<CommonInputReader> _inputReader;

protected:
    engine::Vector2 _currentDirection{0}; // x: horizontal axis in degrees, y: vertical axis

private:
    static const engine::TypeRegistration reflection;
    void OnPointerDown(engine::Vector2 position);
    void OnPointerUp();

    float _minMagnitude = 0;
    engine::Vector3 _previousMousePosition{0};
    bool _isDragging = false;
    bool _listening = false;
};

// Steered by the code that owns it through TargetDirection; listens to no finger.
class CustomInputHandler : public MobileInputHandler {
public:
    engine::Vector2 TargetDirection{0};
    engine::Vector3 MoveDirection{0};
    float HorizontalAxis() const override { return TargetDirection.x; }
    float VerticalAxis() const override { return TargetDirection.y; }
    bool IsAutoControl() const override { return false; }
};

// Keyboard steering: the raw "Horizontal" and "Vertical" axes; Space, E and Q raise jump,
// fire and throw.
class PcInputHandler : public BaseInputBehaviour {
public:
    float InputHeight() const override { return 0; }
    DirectionInfo CurrentDirection() const override;
    float HorizontalAxis() const override;
    float VerticalAxis() const override;
    bool IsControlInputActive() const override { return IsControlXInputActive() || IsControlYInputActive(); }
    bool IsControlXInputActive() const override;
    bool IsControlYInputActive() const override;
    void FixedUpdate() override;
};

} // namespace qv
