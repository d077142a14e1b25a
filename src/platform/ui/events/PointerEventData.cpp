/*
 * Finds the camera of a stored raycast hit by asking its raycaster, and gives null when the hit
 * records no raycaster.
 */
#include "platform/ui/events/PointerEventData.h"

#include "platform/ui/events/BaseRaycaster.h"

namespace engine {

const ICanvasCamera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}
const ICanvasCamera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

} // namespace engine
