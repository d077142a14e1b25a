#pragma once
// What a steering input gives the lead point: two axes and their directions, and three
// one-shot actions.

#include "gameplay/steering/DirectionInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class IInputHandler {
public:
    virtual ~IInputHandler() = default;
    engine::Event<> OnFireEvent;
    engine::Event<> OnJumpEvent;
    engine::Event<> OnThrowObstacleEvent;

    virtual float InputHeight() const = 0;
    virtual DirectionInfo CurrentDirection() const = 0;
    virtual float HorizontalAxis() const = 0;
    virtual float VerticalAxis() const = 0;
    virtual bool IsControlInputActive() const = 0;
    virtual bool IsControlXInputActive() const = 0;
    virtual bool IsControlYInputActive() const = 0;
};

// A steering input living on a scene object.
class BaseInputBehaviour : public engine::Behaviour, public IInputHandler {
public:
    void Jump() { OnJumpEvent.Invoke(); }
    void Fire() { OnFireEvent.Invoke(); }
    void ThrowObstacle() { OnThrowObstacleEvent.Invoke(); }
    void FixedUpdate() override {}
};

} // namespace qv
