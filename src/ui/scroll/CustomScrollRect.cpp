/*
 * Wraps the toolkit scroll view's drag, wheel, layout and position steps and raises events around
 * them. Pointer drags pass through the three drag handlers, which follow the pointer id stored by
 * OnBeginDrag; in full-screen mode Update also polls the mouse and feeds ProcessScroll. Both paths
 * end a drag through SetDraggingState. The conversions between local and normalised positions
 * refresh the bounds first and undo each other.
 */
#include "ui/scroll/CustomScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/scene/ScreenUtils.h"
#include "platform/engine/basics/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace qv {

using engine::Vector2;
using engine::Vector3;

namespace {
// The tolerance is a millionth of the larger magnitude. The tiny floor lets two zeros pass the
// strict comparison; against zero, even 0.001 fails, its tolerance being only 1e-9.
bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::abs(b - a) < tolerance;
}
bool ValidAxis(int axis, const char* operation) {
    if (axis >= 0 && axis <= 2) return true;
    engine::Log::Error(std::string("CustomScrollRect::") + operation + ": axis " + std::to_string(axis) +
                       " is out of range (0 horizontal, 1 vertical, 2 depth)");
    return false;
}
} // namespace

// Depth is zero on both sides, so the conversions find no scroll range on axis 2. A 200 by 100 box
// gets extents (100, 50, 0).
CustomScrollRect::Bounds CustomScrollRect::ToBounds(const Box& box) {
    return {Vector3(box.center(), 0), Vector3(box.size() * 0.5f, 0)};
}

void CustomScrollRect::SetDraggingState(bool value) {
    if (isDragging() == value) return;
    engine::ScrollRect::SetDraggingState(value);
    OnDragStateChangedEvent.Invoke(value);
}

void CustomScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    // One finger at a time: a second one starting a drag is ignored.
    if (eventData.button != engine::PointerButton::Left || !IsScrollActive() || isDragging()) return;
    // OnDrag and OnEndDrag compare against this id, which keeps other fingers from moving or
    // ending the drag.
    m_currentPointerId = eventData.pointerId;
    engine::ScrollRect::OnBeginDrag(eventData);
    OnBeginDragEvent.Invoke();
}

void CustomScrollRect::OnDrag(engine::PointerEventData& eventData) {
    if (eventData.pointerId != m_currentPointerId || !DragTo(eventData)) return;
    OnDragEvent.Invoke();
    OnPositionChangeEvent.Invoke();
}

void CustomScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left || eventData.pointerId != m_currentPointerId) return;
    SetDraggingState(false);
    OnEndDragEvent.Invoke();
}

void CustomScrollRect::OnScroll(engine::PointerEventData& data) {
    if (_fullScreenScroll) return;
    engine::ScrollRect::OnScroll(data);
}

void CustomScrollRect::Update() {
    if (!_fullScreenScroll) return;
    const Vector3 pointer = engine::Input::mousePosition();
    Vector2 delta(0);
    // On the press frame delta stays zero, because _oldMousePos still holds where the pointer was
    // before the press and would make the content jump. On a 1000 pixel wide screen the default
    // zone accepts presses with x below 330.
    if (engine::Input::GetMouseButtonDown(0)) {
        const float zone = HackHorizontalArea * static_cast<float>(ScreenUtils::ScreenSize().x);
        if (pointer.x < zone && !isDragging()) SetDraggingState(true);
    } else {
        delta = Vector2(_oldMousePos.x - pointer.x, _oldMousePos.y - pointer.y);
    }
    if (engine::Input::GetMouseButton(0) && isDragging()) ProcessScroll(delta);
    _oldMousePos = pointer;
    if (engine::Input::GetMouseButtonUp(0) && isDragging()) SetDraggingState(false);
}

void CustomScrollRect::UpdatePrevData() {
    if (engine::RectTransform* c = content.Get()) {
        // Must run before the base call, which replaces the previous position. Storing it only on
        // a horizontal change keeps the direction once the content rests: after x goes 0, 10, 10
        // the stored x is still 0, so GetScrollHorizontalDirection returns 1.
        const Vector2 previous = PrevPosition();
        if (!Approximately(c->anchoredPosition().x, previous.x)) m_PrevChangedHorizontalPosition = previous;
    }
    engine::ScrollRect::UpdatePrevData();
}

void CustomScrollRect::Rebuild() {
    UpdateBounds();
    UpdatePrevData();
}

int CustomScrollRect::GetScrollHorizontalDirection() const {
    engine::RectTransform* c = content.Get();
    if (!c) return 0;
    const float x = c->anchoredPosition().x;
    if (x > m_PrevChangedHorizontalPosition.x) return 1;
    if (x < m_PrevChangedHorizontalPosition.x) return -1;
    return 0;
}

// With a view from -50 to 50, content from -50 to 250 and current 0, d is 200, so local -50 gives
// (0 - 50 + 50 + 50) / 200 = 0.25.
float CustomScrollRect::GetNormalizeFromLocal(float localPosition, int axis) {
    if (!ValidAxis(axis, "GetNormalizeFromLocal")) return 0;
    engine::RectTransform* c = content.Get();
    if (!c) return 0;
    UpdateBounds();
    const Bounds view = ViewBounds(), contentBox = ContentBounds();
    const float d = contentBox.size()[axis] - view.size()[axis];
    // Content as large as the view has no scroll range; returning 0 avoids dividing by zero.
    if (Approximately(d, 0)) return 0;
    const float current = c->localPosition()[axis];
    return (current + view.min()[axis] - contentBox.min()[axis] - localPosition) / d;
}

float CustomScrollRect::GetLocalFromNormalize(float normalizePozition, int axis) {
    if (!ValidAxis(axis, "GetLocalFromNormalize")) return 0;
    engine::RectTransform* c = content.Get();
    if (!c) return 0;
    UpdateBounds();
    const Bounds view = ViewBounds(), contentBox = ContentBounds();
    const float d = contentBox.size()[axis] - view.size()[axis];
    const float current = c->localPosition()[axis];
    // The formula above solved for the local position: in the same example 0.25 gives back -50.
    return view.min()[axis] - contentBox.min()[axis] - d * normalizePozition + current;
}

float CustomScrollRect::ClampLocalPosition(float localPosition) {
    if (!content) return 0;
    UpdateBounds();
    const float contentWidth = ContentBounds().size().x;
    const float viewWidth = ViewBounds().size().x;
    // Content that fits the view has a zero or negative range, so it is pinned to 0 instead of
    // being converted.
    if (contentWidth < viewWidth || Approximately(contentWidth, viewWidth)) return 0;
    // In the example above, local -250 normalises to 1.25, is clamped to 1 and comes back as -200.
    const float normalized = std::clamp(GetNormalizeFromLocal(localPosition, 0), 0.f, 1.f);
    return GetLocalFromNormalize(normalized, 0);
}

void CustomScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    // Depth passes the range check without an error but is not handed to the base, so only axes 0
    // and 1 move content.
    if (ValidAxis(axis, "SetNormalizedPosition") && axis < 2) engine::ScrollRect::SetNormalizedPositionAxis(value, axis);
    OnPositionChangeEvent.Invoke();
}

const engine::TypeRegistration CustomScrollRect::reflection =
    engine::TypeBuilder<CustomScrollRect, engine::ScrollRect>()
        .Field("m_StretchingMultiplier", &CustomScrollRect::m_StretchingMultiplier)
        .Field("_fullScreenScroll", &CustomScrollRect::_fullScreenScroll)
        .Field("HackHorizontalArea", &CustomScrollRect::HackHorizontalArea);

} // namespace qv
