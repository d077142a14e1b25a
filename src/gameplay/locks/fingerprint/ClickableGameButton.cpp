/*
 * Two flags carry the animation cycle: a press sets _isDown, a release sets _isUp, and the event
 * keyed ButtonUpEventKey clears both. The button is subscribed to that key only from its release
 * until the event arrives.
 */
#include "gameplay/locks/fingerprint/ClickableGameButton.h"

#include "core/events/EventsManager.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"

namespace qv {

int ClickableGameButton::Down() {
    static const int id = engine::Animator::StringToHash("Down");
    return id;
}

int ClickableGameButton::Up() {
    static const int id = engine::Animator::StringToHash("Up");
    return id;
}

void ClickableGameButton::ButtonDown() {
    engine::Animator* animator = _animator.Get();
    if (!_isDown && animator) {
        _isDown = true;
        // Both triggers are cleared first, so one left unconsumed by an earlier cycle can't fire
        // along with the new one.
        animator->ResetTrigger(Down());
        animator->ResetTrigger(Up());
        animator->SetTrigger(Down());
        TapticManager::Instance()->Impact(_tapImpact);
    }
    // Kept outside the block so that a button without an animator still reports its press.
    OnDownEvent.Invoke(this);
}

void ClickableGameButton::ButtonUp() {
    engine::Animator* animator = _animator.Get();
    if (!_isDown || _isUp || !animator) return;
    _isUp = true;
    animator->ResetTrigger(Down());
    animator->ResetTrigger(Up());
    // The subscription comes before the Up trigger, so the event that ends the cycle can't be
    // missed.
    if (!_isListening) {
        _isListening = true;
        EventsManager::Instance()->Subscribe(ButtonUpEventKey, this);
    }
    animator->SetTrigger(Up());
}

void ClickableGameButton::OnEvent(const std::string& eventKey, const EventParameters&) {
    if (eventKey != ButtonUpEventKey) return;
    if (_isListening) EventsManager::Instance()->Unsubscribe(ButtonUpEventKey, this);
    _isListening = false;
    _isDown = false;
    _isUp = false;
}

void ClickableGameButton::OnDestroy() {
    if (_isListening && EventsManager::HasInstance()) EventsManager::Instance()->Unsubscribe(ButtonUpEventKey, this);
    _isListening = false;
}

const engine::TypeRegistration ClickableGameButton::reflection =
    engine::TypeBuilder<ClickableGameButton, engine::Behaviour>()
        .Field("_animator", &ClickableGameButton::_animator)
        .Field("_tapImpact", &ClickableGameButton::_tapImpact)
        .Field("ShouldTrackClick", &ClickableGameButton::ShouldTrackClick);

} // namespace qv
