/*
 * Turns a press and its release into an animator trigger, a call on the implementation and an
 * event. ButtonDown and ButtonUp share _isDown and _isUp, so an accepted press is followed by one
 * accepted release before the next. A missing animator or implementation skips only its own step;
 * the state still changes and the event still goes out.
 */
#include "gameplay/interaction/CommonClickableGameElement.h"

#include "gameplay/interaction/CommonClickableGameElementImplementation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"

namespace qv {

const int CommonClickableGameElement::Down = engine::Animator::StringToHash("Down");
const int CommonClickableGameElement::Up = engine::Animator::StringToHash("Up");

void CommonClickableGameElement::Awake() { Implementation(); }

CommonClickableGameElementImplementation* CommonClickableGameElement::Implementation() {
    // The lookup is repeated while the reference is empty, so an implementation added after Awake
    // is still found.
    if (!_implementation) _implementation = gameObject()->GetComponent<CommonClickableGameElementImplementation>();
    return _implementation.Get();
}

void CommonClickableGameElement::Initialize() {
    if (auto* implementation = Implementation()) implementation->Initialize();
}

void CommonClickableGameElement::Dispose() {
    if (auto* implementation = Implementation()) implementation->Dispose();
}

void CommonClickableGameElement::PlayTrigger(int trigger) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // A trigger stays set until a transition uses it, so a quick press and release could otherwise
    // leave the old one to fire late.
    animator->ResetTrigger(Down);
    animator->ResetTrigger(Up);
    animator->SetTrigger(trigger);
}

void CommonClickableGameElement::ButtonDown() {
    if (_isDown) return;
    if (auto* implementation = Implementation()) implementation->Initialize();
    // The state changes before any handler runs, so a handler that presses again is ignored and
    // one that releases is accepted.
    _isDown = true;
    _isUp = false;
    PlayTrigger(Down);
    if (auto* implementation = Implementation()) implementation->Down();
    OnDownEvent.Invoke();
}

void CommonClickableGameElement::ButtonUp() {
    if (!_isDown || _isUp) return;
    // Dispose comes before Up, so an implementation must keep whatever its Up still reads, such as
    // the layer mask of a click.
    if (auto* implementation = Implementation()) implementation->Dispose();
    _isDown = false;
    _isUp = true;
    PlayTrigger(Up);
    if (auto* implementation = Implementation()) implementation->Up();
    OnUpEvent.Invoke();
}

engine::Camera* CommonClickableGameElement::ClickCamera() const { return _clickCamera.Get(); }
void CommonClickableGameElement::SetClickCamera(engine::Camera* camera) { _clickCamera = camera; }

const engine::TypeRegistration CommonClickableGameElement::reflection =
    engine::TypeBuilder<CommonClickableGameElement, engine::Behaviour>()
        .Field("_implementation", &CommonClickableGameElement::_implementation)
        .Field("_animator", &CommonClickableGameElement::_animator);

} // namespace qv
