/*
 * Shrinks the rect by the padding for both hit tests and clipping; without a rect, hits pass and
 * the clipping rect is empty.
 */
#include "platform/ui/graphics/RectMask2D.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) const {
    if (!isActiveAndEnabled() || !rectTransform()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera, padding);
}

Rect RectMask2D::canvasRect() const {
    if (!rectTransform()) return {};
    Rect r = rectTransform()->rect();
    // Padding (10, 5, 20, 15) turns a 100x50 rect at (0, 0) into 70x30 at (10, 5).
    return {r.x + padding.x, r.y + padding.y, r.width - padding.x - padding.z, r.height - padding.y - padding.w};
}

} // namespace engine
