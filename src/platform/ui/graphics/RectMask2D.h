#pragma once
// Clips its children to its rect, less a padding (left, bottom, right, top), without a
// stencil. Hits outside the clipped area do not reach the children.

#include "platform/ui/events/ICanvasRaycastFilter.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Vector4 padding{0};
    Vector2Int softness{0, 0};
    bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) const override;
    // The clipping rect in local space.
    Rect canvasRect() const;
};

} // namespace engine
