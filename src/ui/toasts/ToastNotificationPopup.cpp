/*
 * Fills the popup from a toast record and runs its try-again button. Initialize copies the text
 * and picture, then subscribes to the button and stores the record's check if the record wants the
 * button. A click runs the check, which decides between closing and the claim animation. Hide and
 * OnDestroy remove the subscription, and Hide also drops the check.
 */
#include "ui/toasts/ToastNotificationPopup.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"
#include "ui/animated/DynamicUiElementsSequence.h"
#include "ui/toasts/ToastConfig.h"

namespace qv {

void ToastNotificationPopup::Create() {
    ToastNotificationPopupBase::Create();
    if (_claimAnimationSequence) _claimAnimationSequence->Create();
}

void ToastNotificationPopup::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    ToastNotificationPopupBase::Initialize(data);
    auto* notification = dynamic_cast<ToastNotificationPopupInfo*>(data.get());
    auto info = notification ? std::dynamic_pointer_cast<ToastPopupInfo>(notification->Info) : nullptr;
    if (!info) return;
    if (_text) _text->SetText(info->Text, true);
    if (_image) _image->sprite = info->Sprite;
    const bool tryAgain = info->ShouldShowTryAgainButton();
    if (_tryAgainButtonSwitcher) _tryAgainButtonSwitcher->SwitchActivity(tryAgain);
    // Done before the early return below, so a popup reused for a record without the button does
    // not keep the handler of the previous one.
    UnsubscribeTryAgain();
    if (!tryAgain) return;
    _tryHidePopupDelegate = info->TryHidePopup();
    if (_tryAgainButton) {
        // Held weakly, so a click that comes after the popup is gone does nothing.
        engine::Ref<ToastNotificationPopup> self(this);
        _tryAgainToken = _tryAgainButton->onClick.Subscribe([self] {
            if (self) self->TryAgainClicked();
        });
    }
}

void ToastNotificationPopup::TryAgainClicked() {
    // An empty check short-circuits to closing. A check that returns false leaves the popup open
    // and subscribed, so the player can click again.
    if (!_tryHidePopupDelegate || _tryHidePopupDelegate()) {
        ClosePopup();
        return;
    }
    if (_claimAnimationSequence) _claimAnimationSequence->AnimateShow(nullptr, false);
}

void ToastNotificationPopup::Hide() {
    ToastNotificationPopupBase::Hide();
    UnsubscribeTryAgain();
    if (_claimAnimationSequence) _claimAnimationSequence->Close();
    _tryHidePopupDelegate = nullptr;
}

void ToastNotificationPopup::UnsubscribeTryAgain() {
    // A token of 0 means no subscription, which makes repeated calls harmless: Hide followed by
    // OnDestroy unsubscribes once.
    if (_tryAgainToken && _tryAgainButton) _tryAgainButton->onClick.Unsubscribe(_tryAgainToken);
    _tryAgainToken = 0;
}

void ToastNotificationPopup::OnDestroy() {
    UnsubscribeTryAgain();
    ToastNotificationPopupBase::OnDestroy();
}

QV_REFLECT_TYPE(ToastNotificationPopupBase, PopupBase);

const engine::TypeRegistration ToastNotificationPopup::reflection =
    engine::TypeBuilder<ToastNotificationPopup, ToastNotificationPopupBase>()
        .Field("_text", &ToastNotificationPopup::_text)
        .Field("_image", &ToastNotificationPopup::_image)
        .Field("_tryAgainButton", &ToastNotificationPopup::_tryAgainButton)
        .Field("_tryAgainButtonSwitcher", &ToastNotificationPopup::_tryAgainButtonSwitcher)
        .Field("_claimAnimationSequence", &ToastNotificationPopup::_claimAnimationSequence);

} // namespace qv
