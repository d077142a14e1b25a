/*
 * Switches elements on pointer presses and releases while their screen shows. Show subscribes to
 * the reader and applies the default state; a press cancels a pending delay and switches at once,
 * and a release starts a timer that switches back. Both elements share the timer helpers and
 * InputReaderSubscription, but the complex one leaves the visible change to its implementation.
 * Hide and OnDestroy drop the subscription and clear the timer.
 */
#include "ui/switchable/SwitchableByInputUiElement.h"

#include "core/time/TimerBase.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/tweens/UiTweenValue.h"

namespace qv {

namespace {

// Takes the pointer by reference so that the owner's field ends up null; an empty pointer is
// accepted.
void ClearTimer(std::shared_ptr<CustomUpdate::Timer>& timer) {
    if (timer) timer->Clear();
    timer.reset();
}

// A delay on scaled time whose completion reaches the owner only while it exists.
template <typename T>
std::shared_ptr<CustomUpdate::Timer> StartDelay(T* owner, float delay, void (*onComplete)(T&)) {
    auto timer = CustomUpdate::Timer::Create(delay);
    engine::Ref<T> self(owner);
    timer->OnComplete.Subscribe([self, onComplete] {
        if (self) onComplete(*self.Get());
    });
    timer->Start();
    return timer;
}

} // namespace

void InputReaderSubscription::Unsubscribe() {
    // The reader may be gone before its subscriber; then there is nothing to unsubscribe or
    // dispose of, and only the handle is cleared.
    if (!_reader) {
        _reader = nullptr;
        return;
    }
    CommonInputReader* reader = _reader.Get();
    // Cleared before the reader is called, so a nested Unsubscribe returns at the top instead of
    // disposing twice.
    _reader = nullptr;
    reader->OnPointerDownEvent.Unsubscribe(_down);
    reader->OnPointerUpEvent.Unsubscribe(_up);
    // The counterpart of the Initialize call in Subscribe.
    reader->Dispose();
}

// ---- SwitchableByInputUiElement ----

void SwitchableByInputUiElement::Show() {
    // Subscribe gives back an earlier subscription first, so a repeated Show does not listen
    // twice. Without a reader the element just takes its default state.
    _subscription.Subscribe(_inputReader.Get(), this, &SwitchableByInputUiElement::OnPointerDown,
                            &SwitchableByInputUiElement::OnPointerUp);
    SwitchActivity(_shouldShowOnDefault);
}

void SwitchableByInputUiElement::Hide() {
    _subscription.Unsubscribe();
    StopAll();
}

void SwitchableByInputUiElement::SwitchActivity(bool isActive) {
    if (_switcher) _switcher->SwitchActivity(isActive);
}

void SwitchableByInputUiElement::StopAll() { ClearTimer(_delayTimer); }

void SwitchableByInputUiElement::OnPointerDown(engine::Vector2) {
    // Needed when a press follows a release within the delay. With _delayToShow at 0.5, a press
    // 0.2 seconds after the release cancels the pending show, and the full 0.5 runs again from the
    // next release.
    StopAll();
    SwitchActivity(false);
}

void SwitchableByInputUiElement::OnPointerUp() {
    StopAll();
    // Without a delay the element stays off until the next show.
    if (_delayToShow > 0)
        _delayTimer = StartDelay<SwitchableByInputUiElement>(this, _delayToShow,
                                                             [](SwitchableByInputUiElement& e) { e.SwitchActivity(true); });
}

// ---- implementations of the complex element ----

void ImageColorComplexSwitchableByInputImpl::StopAll() {
    if (_tweener.IsActive()) _tweener.Kill(false);
    _tweener = engine::Tween();
}

// The target state picks both the colour and the duration: going active uses _activeColor and
// _showDuration, going inactive the other pair. Without animation the durations play no part.
void ImageColorComplexSwitchableByInputImpl::Refresh(bool isActive, bool isAnimate) {
    if (!_image) return;
    const engine::Color target = isActive ? _activeColor : _disabledColor;
    if (!isAnimate) {
        _image->color = target;
        return;
    }
    // The tween reads the image through a weak handle and dies with it.
    _tweener = UiTweenValue<engine::Color>(
        _image.Get(), [](engine::Image& image) { return image.color; },
        [](engine::Image& image, engine::Color color) { image.color = color; }, target,
        isActive ? _showDuration : _hideDuration);
}

// The second argument is ignored: the switchable is told the same with or without animation.
void SwitcherComplexSwitchableByInputImpl::Refresh(bool isActive, bool) {
    if (_switchable) _switchable->SwitchActivity(isActive);
}

// ---- ComplexSwitchableByInputUiElement ----

void ComplexSwitchableByInputUiElement::Show() {
    _subscription.Subscribe(_inputReader.Get(), this, &ComplexSwitchableByInputUiElement::OnPointerDown,
                            &ComplexSwitchableByInputUiElement::OnPointerUp);
    if (_impl) _impl->Show();
    // The default is applied as authored, without animation and without being turned round by
    // _inverse.
    SwitchActivity(_shouldShowOnDefault, false);
}

void ComplexSwitchableByInputUiElement::Hide() {
    _subscription.Unsubscribe();
    if (_impl) _impl->Hide();
    StopAll();
}

// Differs from Hide in not calling the implementation's Hide; StopAll still reaches it and ends
// its running work.
void ComplexSwitchableByInputUiElement::OnDestroy() {
    _subscription.Unsubscribe();
    StopAll();
}

void ComplexSwitchableByInputUiElement::SwitchActivity(bool isActive, bool isAnimate) {
    if (_impl) _impl->SwitchActivity(isActive, isAnimate);
}

void ComplexSwitchableByInputUiElement::StopAll() {
    ClearTimer(_delayTimer);
    if (_impl) _impl->StopAll();
}

void ComplexSwitchableByInputUiElement::OnPointerDown(engine::Vector2) {
    StopAll();
    // With _inverse false a press switches on and the delayed release switches off; with _inverse
    // true a press switches off and the release switches on.
    SwitchActivity(!_inverse, true);
}

void ComplexSwitchableByInputUiElement::OnPointerUp() {
    StopAll();
    // With a delay of zero or less no timer starts, so the release does not switch back. The
    // callback reads _inverse when the timer completes, not when it starts.
    if (_delayToChange > 0)
        _delayTimer = StartDelay<ComplexSwitchableByInputUiElement>(
            this, _delayToChange, [](ComplexSwitchableByInputUiElement& e) { e.SwitchActivity(e._inverse, true); });
}

// Registers the authored fields only; the subscription and the timer are run-time state and stay
// out.
const engine::TypeRegistration SwitchableByInputUiElement::reflection =
    engine::TypeBuilder<SwitchableByInputUiElement, engine::Behaviour>()
        .Field("_switcher", &SwitchableByInputUiElement::_switcher)
        .Field("_delayToShow", &SwitchableByInputUiElement::_delayToShow)
        .Field("_inputReader", &SwitchableByInputUiElement::_inputReader)
        .Field("_shouldShowOnDefault", &SwitchableByInputUiElement::_shouldShowOnDefault);

QV_REFLECT_RECORD(ComplexSwitchableByInputImpl);

QV_REFLECT_TYPE(ImageColorComplexSwitchableByInputImpl, ComplexSwitchableByInputImpl)
    .Field("_showDuration", &ImageColorComplexSwitchableByInputImpl::_showDuration)
    .Field("_hideDuration", &ImageColorComplexSwitchableByInputImpl::_hideDuration)
    .Field("_image", &ImageColorComplexSwitchableByInputImpl::_image)
    .Field("_activeColor", &ImageColorComplexSwitchableByInputImpl::_activeColor)
    .Field("_disabledColor", &ImageColorComplexSwitchableByInputImpl::_disabledColor);

QV_REFLECT_TYPE(SwitcherComplexSwitchableByInputImpl, ComplexSwitchableByInputImpl)
    .Field("_switchable", &SwitcherComplexSwitchableByInputImpl::_switchable);

const engine::TypeRegistration ComplexSwitchableByInputUiElement::reflection =
    engine::TypeBuilder<ComplexSwitchableByInputUiElement, engine::Behaviour>()
        .Field("_inputReader", &ComplexSwitchableByInputUiElement::_inputReader)
        .Field("_shouldShowOnDefault", &ComplexSwitchableByInputUiElement::_shouldShowOnDefault)
        .Field("_delayToChange", &ComplexSwitchableByInputUiElement::_delayToChange)
        .Field("_inverse", &ComplexSwitchableByInputUiElement::_inverse)
        .Field("_impl", &ComplexSwitchableByInputUiElement::_impl);

} // namespace qv
