/*
 * Shows textual toasts one at a time on pooled lines. ShowToast either starts a line through
 * ShowNow or queues the record. When the line raises OnShowed, OnLineShowed leads to FinishLine,
 * which returns the line to the pool and then takes the next record or closes the popup.
 * _currentToast marks the popup as busy from ShowNow until FinishLine, and the queue moves only
 * while it is empty.
 */
#include "ui/toasts/ToastPopup.h"

#include <algorithm>

#include "core/pools/PoolUtils.h"
#include "core/singletons/DelayManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace qv {

// ---- one line ----

const int ToastUiElement::HideTriggerName = engine::Animator::StringToHash("Hide");

// Without an animator this is the line's own object; ShowRoutine compares the two to decide
// whether to switch it off itself.
engine::GameObject* ToastUiElement::ShownObject() const { return _animator ? _animator->gameObject() : gameObject(); }

void ToastUiElement::Show(const std::shared_ptr<TextualToastInfo>& info, const ToastExtendedTextInfo& textInfo) {
    if (!info) return;
    if (_text) _text->SetText(info->Text);
    ApplyTextInfo(textInfo);
    // A reused line may come back with its animator's object still switched off by the end of its
    // last ShowRoutine.
    ShownObject()->SetActive(true);
    // A second Show replaces the running routine, so the replaced toast raises no OnShowed of its
    // own.
    if (_routine) StopRoutine(_routine);
    // Negative times count as zero. With the record's defaults, a delay of 1 and a hide of 0.5,
    // the line ends after about 1.5 real seconds.
    _routine = StartRoutine(ShowRoutine(std::max(0.0f, info->DelayToHide), std::max(0.0f, info->HideDuration)));
}

engine::Routine ToastUiElement::ShowRoutine(float delayToHide, float hideDuration) {
    co_yield engine::WaitForSecondsRealtime{delayToHide};
    if (_animator) _animator->SetTrigger(HideTriggerName);
    co_yield engine::WaitForSecondsRealtime{hideDuration};
    // Cleared before the switch-off and the event, since either may disable this line: OnDisable
    // takes a handle that is still set as a toast cut short and would raise OnShowed again.
    _routine = {};
    // The animator's own object goes; a line without one is taken away by its pool.
    engine::GameObject* shown = ShownObject();
    if (shown != gameObject()) shown->SetActive(false);
    OnShowed.Invoke(this);
}

void ToastUiElement::OnDisable() {
    // The handle is dropped when the toast ends; kept, the switch-off has just stopped it.
    const bool midToast = static_cast<bool>(_routine);
    _routine = {};
    // Switched off (itself or the popup above it) before its end: the toast is over all the same.
    if (midToast) OnShowed.Invoke(this);
}

void ToastUiElement::ApplyRect(engine::RectTransform* rect) {
    engine::RectTransform* own = _rectTransform ? _rectTransform.Get() : dynamic_cast<engine::RectTransform*>(transform());
    if (!rect || !own) return;
    own->SetLocalScale(rect->localScale());
    own->SetAnchors(rect->anchorMin(), rect->anchorMax());
    own->SetSizeDelta(rect->sizeDelta());
}

void ToastUiElement::ApplyTextInfo(const ToastExtendedTextInfo& textInfo) {
    if (!_text) return;
    _text->color = textInfo.TextColor;
    _text->fontSize = textInfo.FontSize;
    // Colour and size are written straight to the fields, so the text must be told to rebuild.
    _text->SetAllDirty();
}

ToastExtendedTextInfo ToastUiElement::Current() const {
    ToastExtendedTextInfo info;
    if (_text) {
        info.TextColor = _text->color;
        info.FontSize = _text->fontSize;
    }
    return info;
}

// ---- the popup ----

void ToastPopup::Create() {
    ToastPopupBase::Create();
    // Read from the template once, so a plain toast on a reused line gets the standard look back
    // after an extended one.
    if (_uiElementTemplate) _defaultTextInfo = _uiElementTemplate->Current();
}

void ToastPopup::Show() {
    ToastPopupBase::Show();
    // Toasts that arrived while the popup was hiding.
    ShowQueued();
}

// Toasts that waited while the popup's object was switched off.
void ToastPopup::OnEnable() {
    ToastPopupBase::OnEnable();
    ShowQueued();
}

void ToastPopup::ShowQueued() {
    // One opening may reach this from both Show and OnEnable; the first call sets _currentToast,
    // and the second then does nothing.
    if (IsActive && !IsHiding() && !_currentToast && !_toastQueue.empty() && gameObject()->activeInHierarchy()) {
        auto next = _toastQueue.front();
        _toastQueue.pop_front();
        ShowNow(next);
    }
}

void ToastPopup::Enqueue(const std::shared_ptr<TextualToastInfo>& info) {
    // Compares pointers, not texts: one record waits at most once, while two records with equal
    // text both wait.
    if (std::find(_toastQueue.begin(), _toastQueue.end(), info) == _toastQueue.end()) _toastQueue.push_back(info);
}

void ToastPopup::ShowToast(const std::shared_ptr<TextualToastInfo>& info) {
    // Asking again for the record on screen neither restarts its time nor queues it.
    if (!info || info == _currentToast) return;
    // A switched-off popup could start no line: the toast waits until it is switched on.
    if (_currentToast || IsHiding() || !gameObject()->activeInHierarchy()) {
        Enqueue(info);
        return;
    }
    ShowNow(info);
}

void ToastPopup::ShowNow(const std::shared_ptr<TextualToastInfo>& info) {
    if (!_uiElementTemplate) {
        engine::Log::Error("ToastPopup: no line template; the toast \"" + info->Text + "\" is not shown");
        return;
    }
    ToastUiElement* line = PoolUtils::GetFromPool(_uiElementTemplate.Get(), _elementsRoot.Get());
    if (!line) return;
    // Set only once a line is in hand, because FinishLine is the one place that clears it; set
    // without a line, it would block the queue.
    _currentToast = info;
    line->transform()->SetLocalPosition(engine::Vector3(0));
    line->ApplyRect(_uiElementTemplate->RectTransform() ? _uiElementTemplate->RectTransform()
                                                        : dynamic_cast<engine::RectTransform*>(_uiElementTemplate->transform()));
    // Subscribed before the line starts, so an end that comes during Show is still heard.
    line->OnShowed.Subscribe(this, &ToastPopup::OnLineShowed);
    _createdElements.emplace_back(line);
    line->Show(info, info->UseExtendedTextInfo ? info->ExtendedTextInfo : _defaultTextInfo);
}

void ToastPopup::OnLineShowed(ToastUiElement* line) {
    // The line goes back to a pool, and a handler left on it would be doubled at its next use
    // here.
    line->OnShowed.Unsubscribe(this, &ToastPopup::OnLineShowed);
    if (!line->gameObject()->activeInHierarchy() && DelayManager::HasInstance()) {
        // Switched off mid-toast: that switch-off is still under way, so the line goes back to
        // its pool and the queue moves on at the end of the frame.
        engine::Ref<ToastPopup> self(this);
        engine::Ref<ToastUiElement> held(line);
        // _currentToast stays set until this runs, so a toast arriving meanwhile is queued. If the
        // popup is gone by then, the line is still returned to its pool.
        DelayManager::Instance()->ExecuteInEndOnFrame([self, held] {
            if (self)
                self->FinishLine(held.Get());
            else if (held)
                PoolUtils::ReturnObject(held.Get());
        });
        return;
    }
    FinishLine(line);
}

// The line may be null when it was destroyed before the delayed call; the toast is ended all the
// same.
void ToastPopup::FinishLine(ToastUiElement* line) {
    // Must come first, since ShowQueued refuses to start a line while a toast is current.
    _currentToast.reset();
    std::erase_if(_createdElements, [line](const engine::Ref<ToastUiElement>& e) { return !e || e.Get() == line; });
    if (line) PoolUtils::ReturnObject(line);
    // With B and C waiting behind A, A's end starts B and leaves C queued; only after C does the
    // popup close. If ShowQueued cannot start a line now, the records wait for the next Show or
    // OnEnable.
    if (!_toastQueue.empty()) {
        ShowQueued();
        return;
    }
    ClosePopup();
}

void ToastPopup::OnDestroy() {
    // A line may outlast the popup, so the handlers are removed before the base class tears it
    // down.
    for (const auto& line : _createdElements)
        if (line) line->OnShowed.Unsubscribe(this, &ToastPopup::OnLineShowed);
    _createdElements.clear();
    ToastPopupBase::OnDestroy();
}

const engine::TypeRegistration ToastUiElement::reflection = engine::TypeBuilder<ToastUiElement, engine::Behaviour>()
                                                                 .Field("_animator", &ToastUiElement::_animator)
                                                                 .Field("_text", &ToastUiElement::_text)
                                                                 .Field("_rectTransform", &ToastUiElement::_rectTransform);

QV_REFLECT_TYPE(ToastPopupBase, PopupBase);

// Only the authored references are registered; the queue, the current toast and the created lines
// are run-time state.
const engine::TypeRegistration ToastPopup::reflection = engine::TypeBuilder<ToastPopup, ToastPopupBase>()
                                                             .Field("_elementsRoot", &ToastPopup::_elementsRoot)
                                                             .Field("_uiElementTemplate", &ToastPopup::_uiElementTemplate);

} // namespace qv
