/*
 * Moves a content rect inside a view rect and keeps both boxes in the view's local space, where
 * UpdateBounds measures them. Dragging, wheel scrolling and the normalised setters move the
 * content straight away. LateUpdate then adds spring-back and inertia, samples velocity during a
 * drag and raises onValueChanged when position or bounds differ from the last recorded frame.
 * Since the cached boxes go stale when the content moves, methods refresh them before calculating
 * and after placing.
 */
#include "platform/ui/controls/ScrollRect.h"

#include <cmath>

#include "platform/engine/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

void ScrollRect::Awake() { EnsureRectTransform(this); }
// With no previous frame recorded, the first LateUpdate after enabling stores the current state
// without raising onValueChanged.
void ScrollRect::OnEnable() { _hasPrev = false; }
void ScrollRect::OnDisable() {
    SetDraggingState(false);
    _scrolling = false;
    _velocity = Vector2(0);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return rectTransform();
}

// Converts the content's world corners into view space and takes their extremes, so scaled or
// rotated content still gets an axis-aligned box. Without content or a view the box is empty at
// zero.
ScrollRect::Box ScrollRect::GetContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Matrix4x4 toView = v->worldToLocalMatrix();
    Box b;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = Vector3(toView * Vector4(corners[i], 1.f));
        const Vector2 q(p.x, p.y);
        if (i == 0) {
            b.min = b.max = q;
        } else {
            b.min = glm::min(b.min, q);
            b.max = glm::max(b.max, q);
        }
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = viewRect();
    if (!v) return;
    const Rect r = v->rect();
    _viewBounds = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
    _contentBounds = GetContentBounds();
    RectTransform* c = content.Get();
    if (!c) return;
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vector2 size = _contentBounds.size();
    Vector2 center = _contentBounds.center();
    const Vector2 pivot = c->pivot();
    const Vector2 excess = _viewBounds.size() - size;
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // Grows the box so that the added space falls on the side away from the pivot. With a
            // view of 0 to 100 and content of 40 to 100 with pivot 1, excess is 40, the center
            // moves from 70 to 50 and the box becomes 0 to 100, so content resting at its pivot
            // edge needs no correction.
            center[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = _viewBounds.size()[a];
        }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that closes a gap between content and view edges after a move by delta,
// or zero if there is none. With a view of 0 to 100 and content of -150 to 50 horizontally,
// maxOffset is 50, so the content must move right by 50. Gaps up to 0.001 are ignored as rounding
// noise, and an axis that is switched off gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = _contentBounds.min, max = _contentBounds.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = _viewBounds.max.x - max.x;
        const float minOffset = _viewBounds.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = _viewBounds.max.y - max.y;
        const float minOffset = _viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float stretchingMultiplier, float viewSize) {
    // Avoids dividing by zero for a collapsed view. For a pull of 100 in a view of 100 with
    // multiplier 0.55, the result is (1 - 1 / 1.55) * 100, about 35.5, with the sign of the pull.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * stretchingMultiplier / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    // A switched-off axis keeps its current coordinate, whatever the caller calculated for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Pressing stops content that is still coasting, even if no drag follows.
    _velocity = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    _pointerStartLocalCursor = Vector2(0);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                             _pointerStartLocalCursor);
    // Start cursor and start position are taken together, because DragTo places the content from
    // this pair instead of adding up per-event steps.
    _contentStartPosition = content->anchoredPosition();
    SetDraggingState(true);
}

void ScrollRect::OnDrag(PointerEventData& eventData) { DragTo(eventData); }

bool ScrollRect::DragTo(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerButton::Left || !IsActive() || !content) return false;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                                  localCursor))
        return false;
    UpdateBounds();
    Vector2 position = _contentStartPosition + (localCursor - _pointerStartLocalCursor);
    // The cached bounds describe the content where it is now, so the offset is asked for the
    // difference between the target and the current position.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge. In elastic mode, part of the overshoot is then
    // given back: for a pull 100 too far right, offset is -100 and subtracting about -35.5 leaves
    // the content 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, StretchingMultiplier(), _viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, StretchingMultiplier(), _viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
    return true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    SetDraggingState(false);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive() || !content) return;
    if (data.IsScrolling()) _scrolling = true;
    ProcessScroll(data.scrollDelta);
}

void ScrollRect::ProcessScroll(Vector2 delta) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    // Wheel down is positive; content moving up is positive in the UI.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // On a one-axis view the stronger wheel axis drives the movement, so a sideways wheel can
        // scroll a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate pulls it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0));
    // A zero time step would divide by zero in the velocity sample below, so movement is skipped
    // while change detection still runs.
    if (dt > 0) {
        if (!_dragging && (offset != Vector2(0) || _velocity != Vector2(0))) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    // Spring back to the edge.
                    float speed = _velocity[axis];
                    float smoothTime = elasticity;
                    // A wheel step since the last LateUpdate makes the spring softer, so it
                    // resists ongoing scrolling less.
                    if (_scrolling) smoothTime *= 3;
                    position[axis] = math::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                                      speed, smoothTime, INFINITY, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    _velocity[axis] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // 13.5% of the speed is left after one second. Speeds below 1 are cut to zero
                    // so that movement ends.
                    _velocity[axis] *= std::pow(decelerationRate, dt);
                    if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
            OnMovementStep();
        }
        if (_dragging && inertia) {
            const Vector2 newVelocity = (c->anchoredPosition() - _prevPosition) / dt;
            // Blends toward the measured speed to smooth out jitter: a 0.02 s frame takes 20% of
            // the new value, and frames of 0.1 s or longer take all of it. This needs
            // _prevPosition from the last recorded frame, so it must run before UpdatePrevData.
            _velocity = _velocity + (newVelocity - _velocity) * std::min(1.f, dt * 10);
        }
    }
    if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        c->anchoredPosition() != _prevPosition) {
        if (_hasPrev) onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    _scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content.Get()) _prevPosition = c->anchoredPosition();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrev = true;
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = _contentBounds.size().x - _viewBounds.size().x;
    // With nothing hidden there is no range to divide by, so the result is just 0 or 1.
    if (hidden <= 0.001f) return _viewBounds.min.x > _contentBounds.min.x ? 1.f : 0.f;
    // With a view of 0 to 100 and content of -50 to 150, hidden is 100 and the result is 0.5.
    return (_viewBounds.min.x - _contentBounds.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = _contentBounds.size().y - _viewBounds.size().y;
    if (hidden <= 0.001f) return _viewBounds.min.y > _contentBounds.min.y ? 1.f : 0.f;
    return (_viewBounds.min.y - _contentBounds.min.y) / hidden;
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionAxis(value.x, 0);
    SetNormalizedPositionAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    // Inverts the getter: value 0.5 with 100 hidden and a view starting at 0 puts the content's
    // minimum at -50. No event is raised here; LateUpdate notices the new position.
    const float contentMin = _viewBounds.min[axis] - value * hidden;
    const float delta = contentMin - _contentBounds.min[axis];
    if (std::abs(delta) > 0.01f) {
        Vector2 ap = c->anchoredPosition();
        ap[axis] += delta;
        c->SetAnchoredPosition(ap);
        // Leftover inertia would otherwise carry the content away from the requested position.
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

} // namespace engine
