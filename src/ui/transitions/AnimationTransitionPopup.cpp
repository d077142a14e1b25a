/*
 * Counts the popup as shown when the cover event arrives on the event bus. Show subscribes before
 * the base show starts, OnEvent passes the event on to InvokeShow, and Hide or OnDestroy ends the
 * subscription, with _isSubscribed keeping the two calls paired.
 */
#include "ui/transitions/AnimationTransitionPopup.h"

#include "core/events/EventKeys.h"
#include "core/events/EventsManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {
constexpr const char* kShowedKey = AnimationEventKeys::CommonTransitionAnimationShowed;
}

bool AnimationTransitionPopup::ShowIsAnimated() const {
    // True leaves InvokeShow to the event, which needs an active animator to send it; on false the
    // base Show calls InvokeShow itself.
    const auto& data = CanvasVisualBase::ShowData();
    return data && data->ShouldShowWithAnimation && ActiveAnimatorsCount() > 0;
}

void AnimationTransitionPopup::Show() {
    const bool begins = !IsActive;
    if (begins && !_isSubscribed) {
        // Before the show: an animation may cover the screen within its first step.
        EventsManager::Instance()->Subscribe(kShowedKey, this, false);
        _isSubscribed = true;
    }
    CommonTransitionPopupBase::Show();
}

void AnimationTransitionPopup::OnEvent(const std::string& eventKey, const EventParameters&) {
    // A repeated event has no effect: InvokeShow returns once IsShowed is set.
    if (eventKey == kShowedKey) InvokeShow();
}

void AnimationTransitionPopup::Hide() {
    CommonTransitionPopupBase::Hide();
    Unsubscribe();
}

void AnimationTransitionPopup::OnDestroy() {
    Unsubscribe();
    CommonTransitionPopupBase::OnDestroy();
}

void AnimationTransitionPopup::Unsubscribe() {
    if (!_isSubscribed) return;
    // Cleared first, so an OnDestroy that follows Hide does nothing here.
    _isSubscribed = false;
    if (EventsManager::HasInstance()) EventsManager::Instance()->Unsubscribe(kShowedKey, this);
}

const engine::TypeRegistration AnimationTransitionPopup::reflection =
    engine::TypeBuilder<AnimationTransitionPopup, CommonTransitionPopupBase>();

} // namespace qv
