/*
 * Brings canvas-group elements up in order of dependency by counting the elements still awaited.
 * TryShow hides the element, subscribes to OnShown of those that can still appear, and shows at
 * once if there are none. Later raises each remove a record from _waits and lower
 * _waitTargetCount; at zero, Show runs and TryInvokeShowEvent raises this element's own OnShown,
 * which releases those waiting for it.
 */
#include "ui/controls/ScreenControlElementBase.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"

namespace qv {

bool ScreenControlElementBase::CanShow() const { return gameObject()->activeSelf() && IsActive; }

void ScreenControlElementBase::ForceSwitchAvailability(bool isActive) {
    if (!_canvasGroup) return;
    _canvasGroup->interactable = isActive;
    _canvasGroup->alpha = isActive ? 1.0f : 0.0f;
}

void ScreenControlElementBase::OnValidate() {
    if (!_canvasGroup) _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
}

void ScreenControlElementBase::TryShow() {
    ForceSwitchAvailability(false);
    UnsubscribeWaits();
    _waitTargetCount = 0;
    engine::Ref<ScreenControlElementBase> self(this);
    for (const auto& wait : _waitElements) {
        // An element that is already shown or cannot show would not raise OnShown for this wait,
        // so counting it would keep this one hidden. With a list of one null, one shown and one
        // pending element the count is 1. Wait lists must not form a ring: two unshown elements
        // awaiting each other both stay hidden.
        if (!wait || wait.Get() == this || wait->IsShowed || !wait->CanShow()) continue;
        ++_waitTargetCount;
        engine::Ref<ScreenControlElementBase> awaited = wait;
        const engine::SubscriptionToken token = wait->OnShown.Subscribe([self](ScreenControlElementBase* element) {
            if (self) self->OnWaitElementShown(element);
        });
        _waits.push_back({awaited, token});
    }
    TryFinishStartShow();
}

void ScreenControlElementBase::TryFinishStartShow() {
    if (_waitTargetCount == 0) Show();
}

void ScreenControlElementBase::TryFinishShow() {
    if (_waitTargetCount <= 0) Show();
}

void ScreenControlElementBase::OnWaitElementShown(ScreenControlElementBase* element) {
    // An element listed twice has two records and two subscriptions, so one raise gets here twice
    // and removes one record each time.
    const auto it = std::find_if(_waits.begin(), _waits.end(), [&](const Wait& w) { return w.element.Get() == element; });
    if (it == _waits.end()) return;
    // The element drops its subscriptions itself right after raising; only the record goes.
    _waits.erase(it);
    --_waitTargetCount;
    if (_waitTargetCount == 0) Show();
}

void ScreenControlElementBase::UnsubscribeWaits() {
    for (const Wait& wait : _waits)
        if (wait.element) wait.element->OnShown.Unsubscribe(wait.token);
    _waits.clear();
}

void ScreenControlElementBase::Show() {
    if (!CanShow()) return;
    ForceSwitchAvailability(true);
    TryInvokeShowEvent();
}

void ScreenControlElementBase::TryInvokeShowEvent() {
    if (!CanShown()) return;
    // Set before the event goes out, so a handler that calls TryShow on another element finds this
    // one shown and does not wait for it.
    IsShowed = true;
    OnShown.Invoke(this);
    OnShown.Clear();
}

// OnShown keeps its subscribers, so elements waiting for this one go on waiting until it next
// appears.
void ScreenControlElementBase::Hide() {
    IsShowed = false;
    ForceSwitchAvailability(false);
    UnsubscribeWaits();
}

const engine::TypeRegistration ScreenControlElementBase::reflection =
    engine::TypeBuilder<ScreenControlElementBase, engine::Behaviour>()
        .Field("_canvasGroup", &ScreenControlElementBase::_canvasGroup)
        .Field("_waitElements", &ScreenControlElementBase::_waitElements)
        .Field("IsActive", &ScreenControlElementBase::IsActive);

} // namespace qv
