/*
 * Maps a press or drag to a fraction of the track, then to a value in the range, and shows it
 * through anchors. Pointer events reach UpdateDrag, which goes through SetNormalizedValue to Set,
 * where the value is stored, drawn and announced. The public fields can be written directly, so
 * OnEnable and normalizedValue clamp the value again.
 */
#include "platform/ui/controls/Slider.h"

#include <cmath>

#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

// std::clamp needs its low bound first, so the limits are sorted and a slider may run from 10 down
// to 0.
float Slider::ClampValue(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // An equal value notifies nobody, but is still drawn because the limits or direction may have
    // changed.
    if (clamped == value) {
        UpdateVisuals();
        return;
    }
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    return std::clamp((ClampValue(value) - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.f, 1.f)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    value = ClampValue(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float nv = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 aMin(0), aMax(1);
        // Reversed, the fill grows from the far end: at 0.25 it spans 0.75 to 1.
        if (reverse())
            aMin[a] = 1 - nv;
        else
            aMax[a] = nv;
        fill->SetAnchors(aMin, aMax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 aMin(0), aMax(1);
        aMin[a] = aMax[a] = reverse() ? 1 - nv : nv;
        handle->SetAnchors(aMin, aMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = dynamic_cast<RectTransform*>(h->parent());
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = dynamic_cast<RectTransform*>(f->parent());
    if (!track) track = rectTransform();
    if (!track) return;
    const Rect r = track->rect();
    const float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position, eventData.pressEventCamera(), local))
        return;
    const float start = axis() == 0 ? r.xMin() : r.yMin();
    // With xMin -100 and width 200, local x 50 gives 0.75, or 0.25 when reversed.
    float t = std::clamp((local[axis()] - start) / size, 0.f, 1.f);
    SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

} // namespace engine
