#pragma once
// The scroll view of the game's lists: the toolkit's standard scroll view (content moved
// inside a viewport by drags and the wheel, elastic/clamped/unrestricted edges, inertia, a
// normalised position) plus drag and position events for the code that drives it, one
// pointer at a time, a settable rubber-band strength, position conversions, the direction of
// the last horizontal movement and a full-screen drag mode.

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {
struct TypeRegistration;
class RectTransform;
} // namespace engine

namespace qv {

class CustomScrollRect : public engine::UIBehaviour,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    // Bounds in the viewport's local space.
    struct Bounds {
        engine::Vector3 center{0};
        engine::Vector3 extents{0};
        engine::Vector3 min() const { return center - extents; }
        engine::Vector3 max() const { return center + extents; }
        engine::Vector3 size() const { return extents * 2.f; }
        bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    };

    static constexpr int NoPointer = 2147483647;

    engine::Ref<engine::RectTransform> content;
    // The visible area; the scroll view's own rect when empty.
    engine::Ref<engine::RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    engine::Event<engine::Vector2> onValueChanged;

    engine::Event<> OnBeginDragEvent;
    engine::Event<> OnEndDragEvent;
    engine::Event<> OnDragEvent;
    engine::Event<> OnPositionChangeEvent;
    engine::Event<bool> OnDragStateChangedEvent;

    // The fraction of the screen width, from the left edge, in which a full-screen press
    // starts a drag.
    float HackHorizontalArea = 0.33f;

    bool IsDragging() const { return _dragging; }
    // A change raises OnDragStateChangedEvent once; an equal value changes nothing.
    void SetIsDragging(bool value);
    Bounds ViewBounds() const { return _viewBounds; }
    Bounds ContentBounds() const { return _contentBounds; }
    float stretchingMultiplier() const { return m_StretchingMultiplier; }
    void SetStretchingMultiplier(float value) { m_StretchingMultiplier = value; }
    bool FullScreenScroll() const { return _fullScreenScroll; }
    void SetFullScreenScroll(bool value) { _fullScreenScroll = value; }
    int CurrentPointerId() const { return m_currentPointerId; }

    engine::Vector2 velocity() const { return _velocity; }
    void SetVelocity(engine::Vector2 value) { _velocity = value; }
    void StopMovement() { _velocity = engine::Vector2(0); }

    static float RubberDelta(float overStretching, float stretchingMultiplier, float viewSize);
    float GetNormalizeFromLocal(float localPosition, int axis);
    float GetLocalFromNormalize(float normalizePozition, int axis);
    float ClampLocalPosition(float localPosition);
    int GetScrollHorizontalDirection() const;

    // (0, 0) shows the content's bottom-left, (1, 1) its top-right.
    engine::Vector2 normalizedPosition();
    void SetNormalizedPosition(engine::Vector2 value);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Moves the content only by more than 0.01 and stops that axis; announces the position
    // in every case.
    void SetNormalizedPosition(float value, int axis);

    void UpdateBounds();
    // The standard layout steps: cached data before layout, bounds and previous data after.
    void Rebuild();
    // One step of wheel-like scrolling by a delta in pixels.
    void ProcessScroll(engine::Vector2 delta);

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    static const engine::TypeRegistration reflection;
    engine::RectTransform* viewRect() const;
    bool IsScrollActive() const;
    Bounds GetContentBounds() const;
    engine::Vector2 CalculateOffset(engine::Vector2 delta) const;
    void SetContentAnchoredPosition(engine::Vector2 position);
    void UpdatePrevData();

    float m_StretchingMultiplier = 0.55f;
    int m_currentPointerId = NoPointer;
    engine::Vector2 m_PrevChangedHorizontalPosition{0};
    bool _fullScreenScroll = false;
    engine::Vector3 _oldMousePos{0};

    engine::Vector2 _velocity{0};
    bool _dragging = false;
    bool _scrolling = false;
    engine::Vector2 _pointerStartLocalCursor{0};
    engine::Vector2 _contentStartPosition{0};
    Bounds _viewBounds, _contentBounds, _prevViewBounds, _prevContentBounds;
    engine::Vector2 _prevPosition{0};
    bool _hasPrev = false;
};

} // namespace qv
