/*
 * Shows an income offer and turns taps on its two buttons into events that other code listens to.
 * Show subscribes to the buttons, and Hide and OnDestroy both release them through Unbind.
 * SetPopUp writes the amount and starts the Reveal routine, which runs over several frames and
 * delays the plain collect button while leaving the increase button alone.
 */
#include "economy/idle/IdlePopUp.h"

#include <algorithm>

#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "ui/TextUniversal.h"

namespace qv {

IdlePopUp::IdlePopUp() {
    CollectEvent.Subscribe([] {});
    CollectIncreaseEvent.Subscribe([] {});
}

void IdlePopUp::Show() {
    PopupBase::Show();
    // Show may run twice without a Hide between; dropping the old subscriptions first keeps one
    // tap from raising an event twice.
    Unbind();
    engine::Ref<IdlePopUp> self(this);
    if (engine::Button* button = collectButton.Get()) {
        // The subscribed button is remembered apart from the editor field, so Unbind reaches the
        // right one even if the field is changed later.
        _boundCollect = collectButton;
        _collectToken = button->onClick.Subscribe([self] {
            if (self) self->CollectEvent.Invoke();
        });
    }
    if (engine::Button* button = collectIncreaseButton.Get()) {
        _boundIncrease = collectIncreaseButton;
        _increaseToken = button->onClick.Subscribe([self] {
            if (self) self->CollectIncreaseEvent.Invoke();
        });
    }
}

void IdlePopUp::Hide() {
    Unbind();
    PopupBase::Hide();
}

void IdlePopUp::OnDestroy() {
    Unbind();
    PopupBase::OnDestroy();
}

// A zero token means no subscription, so repeated calls do nothing. A button that is already gone
// is skipped.
void IdlePopUp::Unbind() {
    if (engine::Button* button = _boundCollect.Get(); button && _collectToken) button->onClick.Unsubscribe(_collectToken);
    if (engine::Button* button = _boundIncrease.Get(); button && _increaseToken) button->onClick.Unsubscribe(_increaseToken);
    _collectToken = _increaseToken = 0;
    _boundCollect = {};
    _boundIncrease = {};
}

void IdlePopUp::SetPopUp(int income) {
    if (TextUniversal* text = incomeText.Get()) text->SetText("+ " + std::to_string(income), false);
    // A reveal still running from an earlier call would go on writing the same alpha and
    // interactable flag, so it is stopped first.
    if (!_reveal.IsEmpty()) _reveal.Stop();
    _reveal = StartRoutine(Reveal());
}

engine::Routine IdlePopUp::Reveal() {
    if (engine::CanvasGroup* group = noThanksButtonCanvasGroup.Get()) group->alpha = 0;
    if (engine::Button* button = collectButton.Get()) button->interactable = false;
    co_yield engine::WaitForSeconds{beforeShowTime};
    if (engine::Button* button = collectButton.Get()) button->interactable = true;
    float t = showTime;
    while (t > 0) {
        t -= engine::Time::deltaTime();
        // The alpha is the elapsed share of showTime: with showTime 1 and 0.25 s gone, t is 0.75
        // and alpha 0.25. The last step usually takes t below zero, and the clamp holds alpha at
        // 1.
        const float alpha = showTime > 0 ? std::clamp((showTime - t) / showTime, 0.f, 1.f) : 0.f;
        if (engine::CanvasGroup* group = noThanksButtonCanvasGroup.Get()) group->alpha = alpha;
        co_yield nullptr;
    }
}

const engine::TypeRegistration IdlePopUp::reflection =
    engine::TypeBuilder<IdlePopUp, PopupBase>()
        .Field("collectButton", &IdlePopUp::collectButton)
        .Field("noThanksButtonCanvasGroup", &IdlePopUp::noThanksButtonCanvasGroup)
        .Field("collectIncreaseButton", &IdlePopUp::collectIncreaseButton)
        .Field("incomeText", &IdlePopUp::incomeText)
        .Field("beforeShowTime", &IdlePopUp::beforeShowTime)
        .Field("showTime", &IdlePopUp::showTime)
        .Field("currencySpawnPoint", &IdlePopUp::currencySpawnPoint);

} // namespace qv
