#pragma once
// A pressable object of the world: the controller presses it, it plays its press and release
// animations, raises its events and hands the press to its implementation.

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Animator;
class Camera;
class TypeRegistration;
} // namespace engine

namespace qv {

class CommonClickableGameElementImplementation;

class CommonClickableGameElement : public engine::Behaviour {
public:
    // Animator trigger ids.
    static const int Down;
    static const int Up;

    engine::Event<> OnDownEvent;
    engine::Event<> OnUpEvent;

    void Awake() override;

    void Initialize();
    void Dispose();
    // A second press while down is ignored; a release counts only after a press.
    virtual void ButtonDown();
    virtual void ButtonUp();

    bool IsDown() const { return _isDown; }
    bool IsUp() const { return _isUp; }
    bool ShouldTrackClick() const { return _shouldTrackClick; }
    void SetShouldTrackClick(bool value) { _shouldTrackClick = value; }
    engine::Camera* ClickCamera() const;
    void SetClickCamera(engine::Camera* camera);
    // Taken from the same object when not set.
    CommonClickableGameElementImplementation* Implementation();

    engine::Ref<CommonClickableGameElementImplementation> _implementation;
    engine::Ref<engine::Animator> _animator;

private:
    static const engine::TypeRegistration reflection;
    void PlayTrigger(int trigger);

    bool _isDown = false;
    bool _isUp = false;
    bool _shouldTrackClick = true;
    engine::Ref<engine::Camera> _clickCamera;
};

} // namespace qv
