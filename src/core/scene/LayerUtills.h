#pragma once
// Layer names, indices and masks, recursive layer changes, and putting an object on the ground
// found by a short downward ray.

#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace qv {

class LayerUtills {
public:
    // How far below its start the ground ray looks, and how far above the point it starts.
    static constexpr float GroundRayLength = 100.0f;
    static constexpr float GroundRayLift = 1.0f;
    static constexpr float GroundOffset = 0.1f;

    static int GetLayer(const std::string& layerName);
    static std::string GetLayer(int layerIndex);
    static int GetLayerMask(const std::string& layerName);
    static int GetLayerMask(const std::vector<std::string>& layerNames);
    // Inactive descendants included.
    static void SetLayerRecursively(engine::GameObject* gameObject, int layerNumber);
    // Bit (layer modulo 32); a negative layer is in no mask.
    static bool Contains(int mask, int layer);
    // Moves the target onto the ground under the point; without ground it stays where it is.
    static void LocateToNearestLayer(engine::Transform* targetTransform, engine::Vector3 pointPosition, int mask);
};

} // namespace qv
