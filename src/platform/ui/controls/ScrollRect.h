#pragma once
// A scroll view: its content rect moves inside a viewport when dragged or scrolled, with an
// elastic, clamped or unrestricted edge, inertia after release and a normalised position.

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    // The visible area; the scroll rect's own rect when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 value) { _velocity = value; }
    bool isDragging() const { return _dragging; }
    void StopMovement() { _velocity = Vector2(0); }

    // (0, 0) is the bottom-left of the content in view, (1, 1) the top-right.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Content and view bounds in the viewport's local space (min and max corners).
    struct Box {
        Vector2 min{0}, max{0};
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Box& o) const { return min == o.min && max == o.max; }
    };
    Box viewBounds() const { return _viewBounds; }
    Box contentBounds() const { return _contentBounds; }
    void UpdateBounds();

    // Elastic over-stretch: how far past the edge the content goes for a pull of
    // `overStretching`, growing ever more slowly toward the view's size.
    static float RubberDelta(float overStretching, float stretchingMultiplier, float viewSize);

protected:
    // Hooks for a scroll view that extends this one.
    // Every change of the dragging state goes through here.
    virtual void SetDraggingState(bool value) { _dragging = value; }
    virtual float StretchingMultiplier() const { return 0.55f; }
    // Behind every normalised-position setter.
    virtual void SetNormalizedPositionAxis(float value, int axis);
    // After each frame's elastic or inertial movement step.
    virtual void OnMovementStep() {}
    // Records the previous frame's position and bounds.
    virtual void UpdatePrevData();
    // The drag move; false when the drag was not followed (nothing placed).
    bool DragTo(PointerEventData& eventData);
    // One step of wheel-like scrolling by a delta in pixels.
    void ProcessScroll(Vector2 delta);
    bool IsScrollActive() const { return IsActive() && content; }
    RectTransform* viewRect() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 PrevPosition() const { return _prevPosition; }

private:
    Box GetContentBounds() const;

    Vector2 _velocity{0};
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStartLocalCursor{0};
    Vector2 _contentStartPosition{0};
    Box _viewBounds, _contentBounds, _prevViewBounds, _prevContentBounds;
    Vector2 _prevPosition{0};
    bool _hasPrev = false;
};

} // namespace engine
