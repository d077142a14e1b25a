/*
 * Decides on release whether a press was a click by casting a ray from the element's camera
 * through the pointer and completing only if it meets this same object. It depends on the layer
 * mask from Initialize and on the camera given to the element before the press.
 */
#include "gameplay/interaction/CommonClickableGameElementClickImplementation.h"

#include "gameplay/interaction/CommonClickableGameElement.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"

namespace qv {

void CommonClickableGameElementClickImplementation::Up() {
    CommonClickableGameElement* element = ClickableGameElement();
    engine::Camera* camera = element ? element->ClickCamera() : nullptr;
    if (!camera) return;
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // The mask holds just this object's layer, so colliders on other layers neither block nor
    // receive the click.
    if (engine::Physics::Raycast(ray, hit, _rayDistance, CurrentLayerMask()) && hit.collider &&
        hit.collider->gameObject() == gameObject())
        Complete();
}

const engine::TypeRegistration CommonClickableGameElementClickImplementation::reflection =
    engine::TypeBuilder<CommonClickableGameElementClickImplementation, CommonClickableGameElementImplementation>();

} // namespace qv
