/*
 * Recomputes one or both sides of the rect from the ratio whenever an enable, resize or parent
 * change calls UpdateRect.
 */
#include "platform/ui/layout/AspectRatioFitter.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::Awake() { EnsureRectTransform(this); }

void AspectRatioFitter::UpdateRect() {
    RectTransform* rt = rectTransform();
    // Resizing below can report a dimension change, which calls back into this method; the flag
    // stops that recursion. A ratio of 0 or less would make the divisions meaningless.
    if (!rt || _updating || !IsActive() || aspectRatio <= 0) return;
    _updating = true;
    const Rect r = rt->rect();
    Rect parent{};
    if (auto* p = dynamic_cast<RectTransform*>(rt->parent())) parent = p->rect();
    switch (aspectMode) {
    case AspectMode::None: break;
    case AspectMode::WidthControlsHeight:
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width / aspectRatio);
        break;
    case AspectMode::HeightControlsWidth:
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * aspectRatio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        Vector2 size(parent.width, parent.height);
        const bool fit = aspectMode == AspectMode::FitInParent;
        // For a 200x100 parent and ratio 1, fitting cuts the width to give 100x100, while
        // enveloping raises the height to give 200x200.
        if ((size.y * aspectRatio < size.x) == fit)
            size.x = size.y * aspectRatio;
        else
            size.y = size.x / aspectRatio;
        // Centred on the parent, anchors stretched so the size delta is relative.
        rt->SetLayout(Vector2(0), Vector2(1), Vector2(0), size - Vector2(parent.width, parent.height));
        break;
    }
    }
    _updating = false;
}

} // namespace engine
