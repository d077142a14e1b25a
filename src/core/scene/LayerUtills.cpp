/*
 * Wraps the engine's lookups between layer names, indices and masks, and adds two scene
 * operations: putting a whole hierarchy on one layer, and setting a transform down on the surface
 * below a point.
 */
#include "core/scene/LayerUtills.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace qv {

int LayerUtills::GetLayer(const std::string& layerName) { return engine::LayerMask::NameToLayer(layerName); }

std::string LayerUtills::GetLayer(int layerIndex) { return engine::LayerMask::LayerToName(layerIndex); }

int LayerUtills::GetLayerMask(const std::string& layerName) {
    return engine::LayerMask::GetMask(std::vector<std::string>{layerName});
}

int LayerUtills::GetLayerMask(const std::vector<std::string>& layerNames) {
    return engine::LayerMask::GetMask(layerNames);
}

// Works depth first: the object itself, then each child with its own subtree, overwriting whatever
// layers they had.
void LayerUtills::SetLayerRecursively(engine::GameObject* gameObject, int layerNumber) {
    if (!gameObject) return;
    gameObject->SetLayer(layerNumber);
    engine::Transform* transform = gameObject->transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(transform->GetChild(i)->gameObject(), layerNumber);
}

bool LayerUtills::Contains(int mask, int layer) { return engine::LayerMask(mask).Contains(layer); }

void LayerUtills::LocateToNearestLayer(engine::Transform* targetTransform, engine::Vector3 pointPosition, int mask) {
    if (!targetTransform) return;
    engine::RaycastHit hit;
    // The ray starts GroundRayLift above the point, so a surface between that height and the point
    // is found too.
    const engine::Vector3 origin = pointPosition + engine::Vector3(0, GroundRayLift, 0);
    // Without a hit on the mask within GroundRayLength the transform keeps its position.
    if (!engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, GroundRayLength, mask)) return;
    // x and z come from the given point, not from the transform; the hit supplies only the height,
    // to which GroundOffset is added.
    targetTransform->SetPosition({pointPosition.x, hit.point.y + GroundOffset, pointPosition.z});
}

} // namespace qv
