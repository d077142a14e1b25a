#pragma once
// The scroll view of the game's lists: the toolkit's scroll view (content moved inside a
// viewport by drags and the wheel, elastic/clamped/unrestricted edges, inertia, a normalised
// position) plus drag and position events for the code that drives it, one pointer at a
// time, a settable rubber-band strength, position conversions, the direction of the last
// horizontal movement and a full-screen drag mode.

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/ScrollRect.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CustomScrollRect : public engine::ScrollRect {
public:
    using MovementType = engine::ScrollRect::MovementType;

    // Bounds in the viewport's local space: centre and half-size.
    struct Bounds {
        engine::Vector3 center{0};
        engine::Vector3 extents{0};
        engine::Vector3 min() const { return center - extents; }
        engine::Vector3 max() const { return center + extents; }
        engine::Vector3 size() const { return extents * 2.f; }
    };

    static constexpr int NoPointer = 2147483647;

    engine::Event<> OnBeginDragEvent;
    engine::Event<> OnEndDragEvent;
    engine::Event<> OnDragEvent;
    engine::Event<> OnPositionChangeEvent;
    engine::Event<bool> OnDragStateChangedEvent;

    // The fraction of the screen width, from the left edge, in which a full-screen press
    // starts a drag.
    float HackHorizontalArea = 0.33f;

    bool IsDragging() const { return isDragging(); }
    // A change raises OnDragStateChangedEvent once; an equal value changes nothing.
    void SetIsDragging(bool value) { SetDraggingState(value); }
    Bounds ViewBounds() const { return ToBounds(viewBounds()); }
    Bounds ContentBounds() const { return ToBounds(contentBounds()); }
    float stretchingMultiplier() const { return m_StretchingMultiplier; }
    void SetStretchingMultiplier(float value) { m_StretchingMultiplier = value; }
    bool FullScreenScroll() const { return _fullScreenScroll; }
    void SetFullScreenScroll(bool value) { _fullScreenScroll = value; }
    int CurrentPointerId() const { return m_currentPointerId; }

    using engine::ScrollRect::RubberDelta;
    float GetNormalizeFromLocal(float localPosition, int axis);
    float GetLocalFromNormalize(float normalizePozition, int axis);
    float ClampLocalPosition(float localPosition);
    int GetScrollHorizontalDirection() const;

    using engine::ScrollRect::SetNormalizedPosition;
    // Moves the content only by more than 0.01 and stops that axis; announces the position
    // in every case.
    void SetNormalizedPosition(float value, int axis) { SetNormalizedPositionAxis(value, axis); }

    // The standard layout steps: cached data before layout, bounds and previous data after.
    void Rebuild();
    using engine::ScrollRect::ProcessScroll;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    void Update() override;

protected:
    void SetDraggingState(bool value) override;
    float StretchingMultiplier() const override { return m_StretchingMultiplier; }
    void SetNormalizedPositionAxis(float value, int axis) override;
    void OnMovementStep() override { OnPositionChangeEvent.Invoke(); }
    void UpdatePrevData() override;

private:
    static const engine::TypeRegistration reflection;
    static Bounds ToBounds(const Box& box);

    float m_StretchingMultiplier = 0.55f;
    int m_currentPointerId = NoPointer;
    engine::Vector2 m_PrevChangedHorizontalPosition{0};
    bool _fullScreenScroll = false;
    engine::Vector3 _oldMousePos{0};
};

} // namespace qv
