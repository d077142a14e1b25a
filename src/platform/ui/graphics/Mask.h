#pragma once
// Clips its children to its graphic (drawing the graphic itself or not). Hits outside the
// mask's rect do not reach the children.

#include "platform/ui/events/ICanvasRaycastFilter.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) const override;
};

} // namespace engine
