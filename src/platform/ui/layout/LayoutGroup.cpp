/*
 * Gathers the children a layout group arranges and turns sizes, padding and alignment into
 * positions inside the parent. The horizontal calculation refills _rectChildren, so it has to run
 * before later passes read the list. Axis 0 is horizontal and axis 1 vertical throughout. Totals
 * stored by SetLayoutInputForAxis come back out through the group's own size getters, which lets
 * an outer group size this one like any other element.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() { EnsureRectTransform(this); }

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    GameObject* go = gameObject();
    for (int i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->Child(i);
        auto* rt = dynamic_cast<RectTransform*>(child->transform());
        if (!rt || !child->activeInHierarchy()) continue;
        bool ignored = false;
        // One ignoring component is enough to leave the child out. A disabled Behaviour has no
        // say, while an ignorer that is not a Behaviour counts regardless.
        for (auto& c : child->AllComponents())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()))
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); (!b || b->isActiveAndEnabled()) && ig->IgnoreLayout()) ignored = true;
        if (!ignored) _rectChildren.push_back(rt);
    }
}

float LayoutGroup::RectSize(int axis) const {
    const Rect r = rectTransform()->rect();
    return axis == 0 ? r.width : r.height;
}

// The anchors are numbered row by row in threes, so the remainder is the column and the quotient
// the row. MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// In a width of 100 with padding 10 + 10 and content of 60, the surplus is 20, so centred content
// starts at 10 + 20 * 0.5 = 20. Content that overflows makes the surplus negative and moves the
// start back past the padding, except with left or top alignment.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = RectSize(axis) - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

// Children are placed from the parent's top-left corner: x grows right, y grows down.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    if (!child) return;
    Vector2 aMin = child->anchorMin(), aMax = child->anchorMax(), ap = child->anchoredPosition();
    const Vector2 size = child->sizeDelta();
    aMin[axis] = axis == 0 ? 0.f : 1.f;
    aMax[axis] = aMin[axis];
    const float s = size[axis];
    // The anchored position locates the pivot, not the edge, and its y grows up. With pos 10, size
    // 40 and pivot 0.5, x becomes 30 and y becomes -30.
    ap[axis] = axis == 0 ? pos + s * child->pivot()[axis] : -pos - s * (1 - child->pivot()[axis]);
    child->SetLayout(aMin, aMax, ap, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

} // namespace engine
