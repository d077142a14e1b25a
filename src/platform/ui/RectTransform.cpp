/*
 * Keeps a UI rectangle and its transform's local position in step. The setters change the anchored
 * values and end in Apply, which writes the local position, caches the rect and, when that rect
 * differs, carries the change down to child rects and then to listeners. Moves made directly on
 * the transform are folded back into the anchored position before it is read or applied.
 * Reparenting resets the cached rect so that the whole subtree is placed again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiServer.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name));
    auto* rt = go->AddComponent<RectTransform>();
    if (parent) {
        go->SetLayer(parent->gameObject()->layer());
        rt->SetParent(parent, false);
    }
    return rt;
}

void RectTransform::Awake() {
    _knownParent = parent();
    if (!_hasWritten) {
        // A rect transform that replaced a plain one keeps where the object was.
        const Vector3 lp = localPosition();
        // This is the inverse of the sum in Apply, so the first placement lands where the object
        // already stands.
        _anchoredPosition = Vector2(lp.x, lp.y) - ReferencePoint(ParentRect());
    }
    Apply();
}

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return {};
}

// The pivot picks a point between the anchors: with anchors 0 and 1, pivot 0.5 and a parent rect
// from -200 to 200, the result is 0.
Vector2 RectTransform::ReferencePoint(const Rect& pr) const {
    const Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
}

Rect RectTransform::rect() const {
    // Every change of this rect or its parent's goes through Apply, which keeps this current.
    if (_rectValid) return _lastRect;
    return ComputeRect();
}

Rect RectTransform::ComputeRect() const {
    const Rect pr = ParentRect();
    const Vector2 size = Vector2(pr.width, pr.height) * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::AdoptExternalMove() const {
    // Code that moves the object through the plain transform moves the anchored position too.
    if (!_hasWritten) return;
    // Recording the position after adding the difference makes a second call add nothing. The
    // comparison is exact, so the recorded value must be the one last written or adopted.
    const Vector3 lp = localPosition();
    if (lp.x != _writtenLocal.x || lp.y != _writtenLocal.y) {
        _anchoredPosition += Vector2(lp.x, lp.y) - _writtenLocal;
        _writtenLocal = {lp.x, lp.y};
    }
}

Vector2 RectTransform::anchoredPosition() const {
    AdoptExternalMove();
    return _anchoredPosition;
}

void RectTransform::Apply() {
    AdoptExternalMove();
    const Vector2 local = ReferencePoint(ParentRect()) + _anchoredPosition;
    const Vector3 lp = localPosition();
    if (!_hasWritten || lp.x != local.x || lp.y != local.y) SetLocalPosition({local.x, local.y, lp.z});
    _writtenLocal = local;
    _hasWritten = true;
    const Rect r = ComputeRect();
    _rectValid = true;
    // Children depend on this rect alone, not on where it sits, so a pure move stops here.
    if (r == _lastRect) return;
    const bool sizeChanged = r.width != _lastRect.width || r.height != _lastRect.height;
    // Stored before the recursion because each child reads its parent's rect through this cache
    // and would otherwise be placed against the old one.
    _lastRect = r;
    if (GameObject* go = gameObject()) {
        for (int i = 0; i < go->ChildCount(); ++i)
            if (auto* child = dynamic_cast<RectTransform*>(go->Child(i)->transform())) child->Apply();
        if (sizeChanged) {
            // Handlers may change the component list, so it is indexed afresh at each step. They
            // run after the children have been placed.
            for (std::size_t i = 0; i < go->AllComponents().size(); ++i)
                if (auto* ui = dynamic_cast<UIBehaviour*>(go->AllComponents()[i].get()); ui && ui->isActiveAndEnabled())
                    Engine::Guard(ui, "OnRectTransformDimensionsChange", [ui] { ui->OnRectTransformDimensionsChange(); });
            dimensionsChanged.Invoke(this);
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == _anchorMin) return;
    _anchorMin = value;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == _anchorMax) return;
    _anchorMax = value;
    Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}
void RectTransform::SetPivot(Vector2 value) {
    if (value == _pivot) return;
    _pivot = value;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Must precede the comparison, or an object moved directly and then set back to its old
    // anchored position would look unchanged and stay where it was.
    AdoptExternalMove();
    if (value == _anchoredPosition) return;
    _anchoredPosition = value;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == _sizeDelta) return;
    _sizeDelta = value;
    Apply();
}
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    _sizeDelta -= offset;
    // Holds the upper corner still. With pivot 0.5, size 100 and position 0, moving the minimum
    // from -50 to -30 gives size 80 and position 10, so the maximum remains 50.
    _anchoredPosition += offset * (Vector2(1) - _pivot);
    Apply();
}
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    _sizeDelta += offset;
    // The mirror case: the lower corner stays, so the position takes the pivot's share of the
    // growth.
    _anchoredPosition += offset * _pivot;
    Apply();
}
void RectTransform::SetLayout(Vector2 aMin, Vector2 aMax, Vector2 anchored, Vector2 size) {
    AdoptExternalMove();
    if (aMin == _anchorMin && aMax == _anchorMax && anchored == _anchoredPosition && size == _sizeDelta) return;
    _anchorMin = aMin;
    _anchorMax = aMax;
    _anchoredPosition = anchored;
    _sizeDelta = size;
    Apply();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(m * Vector4(corners[i], 1.f));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.f : 0.f;
    Vector2 aMin = _anchorMin, aMax = _anchorMax, size2 = _sizeDelta, pos = anchoredPosition();
    aMin[axis] = anchor;
    aMax[axis] = anchor;
    size2[axis] = size;
    // For the right edge with inset 10, size 100 and pivot 0.5 the position is -60, so the rect
    // spans -110 to -10 from that edge.
    pos[axis] = end ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    SetLayout(aMin, aMax, pos, size2);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect pr = ParentRect();
    const float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = _sizeDelta;
    // The anchors already supply part of the size: in a parent 400 wide with anchors 0 and 1,
    // asking for 300 stores -100.
    sd[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::OnParentChanged() {
    Transform* oldParent = _knownParent.Get();
    const bool reparented = oldParent != parent();
    if (reparented && ParentChangeKeptWorld()) {
        // The plain transform kept the world position; express it against the new parent.
        const Vector3 lp = localPosition();
        _anchoredPosition = Vector2(lp.x, lp.y) - ReferencePoint(ParentRect());
        // Must match the current position, or Apply would take the same move for an external one
        // and add it twice.
        _writtenLocal = {lp.x, lp.y};
        _hasWritten = true;
    }
    _knownParent = parent();
    // A size of -1 differs from an ordinary rect, so Apply goes on to children and listeners even
    // if the new parent yields the same rect as before.
    _lastRect = {0, 0, -1, -1};
    _rectValid = false;
    Apply();
    NotifyHierarchyChanged();
    if (!Engine::Exists()) return;
    UiServer::Get().MarkDrawOrderDirty();
    // The old parent's layout has lost a child, so it needs a rebuild as well as the new one.
    if (reparented)
        if (auto* old = dynamic_cast<RectTransform*>(oldParent)) LayoutRebuilder::MarkLayoutForRebuild(old);
    if (auto* p = dynamic_cast<RectTransform*>(parent())) LayoutRebuilder::MarkLayoutForRebuild(p);
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// This object's components hear of the new parent first; the hierarchy notice then goes through
// the subtree.
void RectTransform::NotifyHierarchyChanged() {
    GameObject* self = gameObject();
    if (!self) return;
    for (auto* ui : self->GetComponents<UIBehaviour>())
        if (ui->isActiveAndEnabled()) Engine::Guard(ui, "OnTransformParentChanged", [ui] { ui->OnTransformParentChanged(); });
    self->VisitDepthFirst(
        [](const GameObject* go) {
            for (auto* ui : go->GetComponents<UIBehaviour>())
                if (ui->isActiveAndEnabled()) Engine::Guard(ui, "OnCanvasHierarchyChanged", [ui] { ui->OnCanvasHierarchyChanged(); });
            return true;
        },
        false);
}

} // namespace engine
