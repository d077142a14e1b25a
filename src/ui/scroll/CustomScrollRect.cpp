#include "ui/scroll/CustomScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/scene/ScreenUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace qv {

using engine::Vector2;
using engine::Vector3;

namespace {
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

void CustomScrollRect::Awake() { engine::EnsureRectTransform(this); }

void CustomScrollRect::OnEnable() { _hasPrev = false; }

void CustomScrollRect::OnDisable() {
    // A drag cut short by disabling would otherwise stay "in progress" for good: its end-drag
    // never reaches a disabled view, and every later begin drag would be refused.
    SetIsDragging(false);
    _scrolling = false;
    _velocity = Vector2(0);
}

void CustomScrollRect::SetIsDragging(bool value) {
    if (_dragging == value) return;
    _dragging = value;
    OnDragStateChangedEvent.Invoke(value);
}

engine::RectTransform* CustomScrollRect::viewRect() const {
    if (engine::RectTransform* v = viewport.Get()) return v;
    return rectTransform();
}

bool CustomScrollRect::IsScrollActive() const { return IsActive() && content; }

CustomScrollRect::Bounds CustomScrollRect::GetContentBounds() const {
    engine::RectTransform* c = content.Get();
    engine::RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const engine::Matrix4x4 toView = v->worldToLocalMatrix();
    Vector3 min(0), max(0);
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = Vector3(toView * engine::Vector4(corners[i], 1.f));
        if (i == 0) {
            min = max = p;
        } else {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

void CustomScrollRect::UpdateBounds() {
    engine::RectTransform* v = viewRect();
    if (!v) return;
    const engine::Rect r = v->rect();
    _viewBounds = {Vector3(r.center(), 0), Vector3(r.width * 0.5f, r.height * 0.5f, 0)};
    _contentBounds = GetContentBounds();
    engine::RectTransform* c = content.Get();
    if (!c) return;
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vector3 size = _contentBounds.size();
    Vector3 center = _contentBounds.center;
    const Vector2 pivot = c->pivot();
    const Vector3 excess = _viewBounds.size() - size;
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            center[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = _viewBounds.size()[a];
        }
    _contentBounds = {center, size * 0.5f};
}

Vector2 CustomScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min(_contentBounds.min()), max(_contentBounds.max());
    const Vector2 viewMin(_viewBounds.min()), viewMax(_viewBounds.max());
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewMax.x - max.x;
        const float minOffset = viewMin.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewMax.y - max.y;
        const float minOffset = viewMin.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

float CustomScrollRect::RubberDelta(float overStretching, float stretchingMultiplier, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.f : 1.f;
    return (1 - 1 / (std::abs(overStretching) * stretchingMultiplier / viewSize + 1)) * viewSize * sign;
}

void CustomScrollRect::SetContentAnchoredPosition(Vector2 position) {
    engine::RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void CustomScrollRect::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left) return;
    _velocity = Vector2(0);
}

void CustomScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left || !IsScrollActive() || _dragging) return;
    m_currentPointerId = eventData.pointerId;
    UpdateBounds();
    _pointerStartLocalCursor = Vector2(0);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                                     _pointerStartLocalCursor);
    _contentStartPosition = content->anchoredPosition();
    SetIsDragging(true);
    OnBeginDragEvent.Invoke();
}

void CustomScrollRect::OnDrag(engine::PointerEventData& eventData) {
    if (!_dragging || eventData.button != engine::PointerButton::Left || !IsScrollActive() ||
        eventData.pointerId != m_currentPointerId)
        return;
    Vector2 localCursor;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                                          localCursor))
        return;
    UpdateBounds();
    Vector2 position = _contentStartPosition + (localCursor - _pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_StretchingMultiplier, _viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_StretchingMultiplier, _viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
    OnDragEvent.Invoke();
    OnPositionChangeEvent.Invoke();
}

void CustomScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left || eventData.pointerId != m_currentPointerId) return;
    SetIsDragging(false);
    OnEndDragEvent.Invoke();
}

void CustomScrollRect::OnScroll(engine::PointerEventData& data) {
    if (_fullScreenScroll || !IsScrollActive()) return;
    if (data.IsScrolling()) _scrolling = true;
    ProcessScroll(data.scrollDelta);
}

void CustomScrollRect::ProcessScroll(Vector2 delta) {
    if (!IsScrollActive()) return;
    UpdateBounds();
    // Wheel down is positive; content moving up is positive in the UI.
    delta.y *= -1;
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void CustomScrollRect::Update() {
    if (!_fullScreenScroll) return;
    const Vector3 pointer = engine::Input::mousePosition();
    Vector2 delta(0);
    if (engine::Input::GetMouseButtonDown(0)) {
        const float zone = HackHorizontalArea * static_cast<float>(ScreenUtils::ScreenSize().x);
        if (pointer.x < zone && !_dragging) SetIsDragging(true);
    } else {
        delta = Vector2(_oldMousePos.x - pointer.x, _oldMousePos.y - pointer.y);
    }
    if (engine::Input::GetMouseButton(0) && _dragging) ProcessScroll(delta);
    _oldMousePos = pointer;
    if (engine::Input::GetMouseButtonUp(0) && _dragging) SetIsDragging(false);
}

void CustomScrollRect::LateUpdate() {
    engine::RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = engine::Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0));
    if (dt > 0) {
        if (!_dragging && (offset != Vector2(0) || _velocity != Vector2(0))) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    // Spring back to the edge.
                    float speed = _velocity[axis];
                    float smoothTime = elasticity;
                    if (_scrolling) smoothTime *= 3;
                    position[axis] = engine::math::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                                              speed, smoothTime, INFINITY, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    _velocity[axis] = speed;
                } else if (inertia) {
                    _velocity[axis] *= std::pow(decelerationRate, dt);
                    if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
            OnPositionChangeEvent.Invoke();
        }
        if (_dragging && inertia) {
            const Vector2 newVelocity = (c->anchoredPosition() - _prevPosition) / dt;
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

void CustomScrollRect::UpdatePrevData() {
    if (engine::RectTransform* c = content.Get()) {
        const Vector2 position = c->anchoredPosition();
        if (!Approximately(position.x, _prevPosition.x)) m_PrevChangedHorizontalPosition = _prevPosition;
        _prevPosition = position;
    }
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrev = true;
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

float CustomScrollRect::GetNormalizeFromLocal(float localPosition, int axis) {
    if (!ValidAxis(axis, "GetNormalizeFromLocal")) return 0;
    engine::RectTransform* c = content.Get();
    if (!c) return 0;
    UpdateBounds();
    const float d = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    if (Approximately(d, 0)) return 0;
    const float current = c->localPosition()[axis];
    return (current + _viewBounds.min()[axis] - _contentBounds.min()[axis] - localPosition) / d;
}

float CustomScrollRect::GetLocalFromNormalize(float normalizePozition, int axis) {
    if (!ValidAxis(axis, "GetLocalFromNormalize")) return 0;
    engine::RectTransform* c = content.Get();
    if (!c) return 0;
    UpdateBounds();
    const float d = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    const float current = c->localPosition()[axis];
    return _viewBounds.min()[axis] - _contentBounds.min()[axis] - d * normalizePozition + current;
}

float CustomScrollRect::ClampLocalPosition(float localPosition) {
    if (!content) return 0;
    UpdateBounds();
    const float contentWidth = _contentBounds.size().x;
    const float viewWidth = _viewBounds.size().x;
    if (contentWidth < viewWidth || Approximately(contentWidth, viewWidth)) return 0;
    const float normalized = std::clamp(GetNormalizeFromLocal(localPosition, 0), 0.f, 1.f);
    return GetLocalFromNormalize(normalized, 0);
}

float CustomScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = _contentBounds.size().x - _viewBounds.size().x;
    if (hidden <= 0.001f) return _viewBounds.min().x > _contentBounds.min().x ? 1.f : 0.f;
    return (_viewBounds.min().x - _contentBounds.min().x) / hidden;
}

float CustomScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = _contentBounds.size().y - _viewBounds.size().y;
    if (hidden <= 0.001f) return _viewBounds.min().y > _contentBounds.min().y ? 1.f : 0.f;
    return (_viewBounds.min().y - _contentBounds.min().y) / hidden;
}

Vector2 CustomScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void CustomScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void CustomScrollRect::SetNormalizedPosition(float value, int axis) {
    engine::RectTransform* c = content.Get();
    if (c && ValidAxis(axis, "SetNormalizedPosition") && axis < 2) {
        const float target = GetLocalFromNormalize(value, axis);
        Vector3 local = c->localPosition();
        if (std::abs(local[axis] - target) > 0.01f) {
            local[axis] = target;
            c->SetLocalPosition(local);
            _velocity[axis] = 0;
            UpdateBounds();
        }
    }
    OnPositionChangeEvent.Invoke();
}

QV_REFLECT_ENUM(CustomScrollRect::MovementType)
    .Value("Unrestricted", CustomScrollRect::MovementType::Unrestricted)
    .Value("Elastic", CustomScrollRect::MovementType::Elastic)
    .Value("Clamped", CustomScrollRect::MovementType::Clamped);

const engine::TypeRegistration CustomScrollRect::reflection =
    engine::TypeBuilder<CustomScrollRect, engine::UIBehaviour>()
        .Field("content", &CustomScrollRect::content)
        .Field("viewport", &CustomScrollRect::viewport)
        .Field("horizontal", &CustomScrollRect::horizontal)
        .Field("vertical", &CustomScrollRect::vertical)
        .Field("movementType", &CustomScrollRect::movementType)
        .Field("elasticity", &CustomScrollRect::elasticity)
        .Field("inertia", &CustomScrollRect::inertia)
        .Field("decelerationRate", &CustomScrollRect::decelerationRate)
        .Field("scrollSensitivity", &CustomScrollRect::scrollSensitivity)
        .Field("m_StretchingMultiplier", &CustomScrollRect::m_StretchingMultiplier)
        .Field("_fullScreenScroll", &CustomScrollRect::_fullScreenScroll)
        .Field("HackHorizontalArea", &CustomScrollRect::HackHorizontalArea);

} // namespace qv
