/*
 * Draws the time of a running fever from a timer that is held weakly. Initialize binds the timer
 * and draws at once, each later tick calls the kind's own Refresh, and Dispose unbinds it. The bar
 * and the text read the timer through Elapsed and SecondsLeft, which report a fever that is over
 * when the timer is gone.
 */
#include "economy/fever/FeverModeActivationUi.h"

#include <algorithm>

#include "core/time/TimerBase.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"
#include "ui/TextFormatValue.h"
#include "ui/TextUniversal.h"

namespace qv {

FeverModeActivationUiImpl::~FeverModeActivationUiImpl() { Dispose(); }

void FeverModeActivationUiImpl::Initialize(const std::shared_ptr<CustomUpdate::TimerBase>& timer) {
    // A second Initialize without this would leave the former timer still calling Refresh.
    Dispose();
    _timer = timer;
    if (!timer) return;
    _tickToken = timer->OnTick.Subscribe([this](float) { Refresh(); });
    Refresh();
}

void FeverModeActivationUiImpl::Dispose() {
    // The tick handler holds a plain this, so it must be removed before this object goes.
    if (auto timer = _timer.lock(); timer && _tickToken) timer->OnTick.Unsubscribe(_tickToken);
    _tickToken = 0;
    _timer.reset();
}

float FeverModeActivationUiImpl::Elapsed() const {
    auto timer = _timer.lock();
    if (!timer) return 1.f;
    const float end = timer->EndValue();
    // At 2 of 5 seconds this gives 0.4; an end of 0 gives 1 instead of a division by zero.
    return end > 0 ? std::clamp(timer->CurrentValue() / end, 0.f, 1.f) : 1.f;
}

float FeverModeActivationUiImpl::SecondsLeft() const {
    auto timer = _timer.lock();
    return timer ? std::max(0.f, timer->EndValue() - timer->CurrentValue()) : 0.f;
}

void FeverModeActivationUiBar::Refresh() {
    if (engine::Image* bar = _barImage.Get()) {
        const float x = Elapsed();
        // With 0.4 gone by, a bar running from 1 to 0 is filled to 0.6.
        bar->SetFillAmount(_from1To0 ? 1 - x : x);
    }
}

void FeverModeActivationUiTimeLeft::Refresh() {
    if (TextUniversal* text = _text.Get())
        text->SetText(TextFormatValue::Format(_textFormat, {TextFormatValue(SecondsLeft()).ToText(_numberFormat)}), false);
}

QV_REFLECT_RECORD(FeverModeActivationUiImpl);
QV_REFLECT_TYPE(FeverModeActivationUiNone, FeverModeActivationUiImpl);
QV_REFLECT_TYPE(FeverModeActivationUiBar, FeverModeActivationUiImpl)
    .Field("_from1To0", &FeverModeActivationUiBar::_from1To0)
    .Field("_barImage", &FeverModeActivationUiBar::_barImage);
QV_REFLECT_TYPE(FeverModeActivationUiTimeLeft, FeverModeActivationUiImpl)
    .Field("_text", &FeverModeActivationUiTimeLeft::_text)
    .Field("_numberFormat", &FeverModeActivationUiTimeLeft::_numberFormat)
    .Field("_textFormat", &FeverModeActivationUiTimeLeft::_textFormat);

} // namespace qv
