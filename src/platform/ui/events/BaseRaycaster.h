#pragma once
// Something the event system can raycast against. Enabled raycasters register with the UI
// server; the event system asks each and sorts the hits.

#include <climits>
#include <vector>

#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class BaseRaycaster : public UIBehaviour {
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    virtual const ICanvasCamera* eventCamera() const { return nullptr; }
    // Overlay canvases sort among themselves by these; others report the lowest value.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // The raycaster of the root canvas; depth only compares hits under the same root.
    virtual const BaseRaycaster* rootRaycaster() const { return this; }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
