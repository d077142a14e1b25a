#pragma once
// A transform for UI: a rectangle placed relative to its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta. The local position follows from these and the
// parent's rect; when the rect changes size the object's UI components are told.

#include <string>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // A new object with a rect transform under `parent` (keeping its anchored layout).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
    Vector2 offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2(1) - _pivot); }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Everything at once, with one update of the subtree (layout groups use it).
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);

    // The rectangle in local space, its origin at the pivot.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Re-reads the parent rect and re-places this subtree.
    void ForceUpdateRectTransforms() { Apply(); }

    // Raised after the rect changed size (the object's UI components hear it first).
    Event<RectTransform*> dimensionsChanged;

    void OnParentChanged() override;
    void Awake() override;

private:
    Rect ParentRect() const;
    Rect ComputeRect() const;
    Vector2 ReferencePoint(const Rect& parentRect) const;
    void AdoptExternalMove() const;
    void Apply();
    void NotifyHierarchyChanged();

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    mutable Vector2 _anchoredPosition{0};
    Vector2 _sizeDelta{100, 100};
    // The local position this rect last wrote: a different one means it was moved directly.
    mutable Vector2 _writtenLocal{0};
    mutable bool _hasWritten = false;
    Rect _lastRect{0, 0, -1, -1};
    bool _rectValid = false;
    Ref<Transform> _knownParent;
};

} // namespace engine
