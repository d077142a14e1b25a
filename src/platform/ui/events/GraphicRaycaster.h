#pragma once
// Raycasts the graphics of the canvas on its object: hit-test targets whose rect (less its
// raycast padding) holds the point, that face the viewer, and that their filters, masks and
// canvas groups let through. Topmost (highest draw order) first.

#include "platform/ui/events/BaseRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    const ICanvasCamera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const BaseRaycaster* rootRaycaster() const override;
    Canvas* canvas() const;
};

} // namespace engine
