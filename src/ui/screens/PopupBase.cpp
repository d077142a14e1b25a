#include "ui/screens/PopupBase.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void PopupBase::Create() {
    CanvasVisualBase::Create();
    _sourceSorting = SortingOrder();
}

void PopupBase::Show() {
    if (IsActive && IsHiding()) {
        // The show is kept for the end of the hide, which puts the authored order back: the kept
        // show takes the order it is given now (raised above the popups it reopened over).
        _keptShowOrder = SortingOrder();
        _hasKeptShowOrder = true;
    } else if (_hasKeptShowOrder) {
        _hasKeptShowOrder = false;
        if (!IsActive) SetSortingOrder(_keptShowOrder);
    }
    if (!BeginShow()) return;
    // A show callback may already have closed the popup inside its own show.
    if (!IsActive || IsHiding()) return;
    UnsubscribeCloseButtons();
    engine::Ref<PopupBase> self(this);
    for (const auto& button : closeButtons) {
        if (!button) continue;
        const engine::SubscriptionToken token = button->onClick.Subscribe([self] {
            if (self) self->CloseButtonClicked();
        });
        _closeSubscriptions.push_back({button, token});
    }
}

void PopupBase::Hide() {
    // A new hide drops the show kept during an earlier one.
    _hasKeptShowOrder = false;
    UnsubscribeCloseButtons();
}

void PopupBase::InvokeHideCallback() {
    SetSortingOrder(_sourceSorting);
    CanvasVisualBase::InvokeHideCallback();
}

void PopupBase::CloseButtonClicked() { ClosePopup(); }

void PopupBase::ClosePopup() {
    if (ScreensManager* manager = ScreensManager::Instance()) manager->HidePopup(this, nullptr);
}

void PopupBase::UnsubscribeCloseButtons() {
    for (const CloseSubscription& s : _closeSubscriptions)
        if (s.button) s.button->onClick.Unsubscribe(s.token);
    _closeSubscriptions.clear();
}

void PopupBase::OnDestroy() {
    UnsubscribeCloseButtons();
    CanvasVisualBase::OnDestroy();
}

const engine::TypeRegistration PopupBase::reflection = engine::TypeBuilder<PopupBase, CanvasVisualBase>()
                                                           .Field("closeButtons", &PopupBase::closeButtons)
                                                           .Field("_shouldChangeNesting", &PopupBase::_shouldChangeNesting)
                                                           .Field("_canBeCovered", &PopupBase::_canBeCovered);

} // namespace qv
