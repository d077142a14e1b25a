/*
 * Lets a pointer hit through only inside the mask's own rect; a disabled mask, or one without a
 * rect, filters nothing.
 */
#include "platform/ui/graphics/Mask.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) const {
    if (!isActiveAndEnabled() || !rectTransform()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

} // namespace engine
