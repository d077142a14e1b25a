#pragma once
// The ray type is the physics server's (cameras cast what ray queries consume); this adds the
// ray-box test that picking and culling use without a physics world.

#include "platform/engine/basics/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// Distance along the ray to the first point inside the box, or a negative value when the ray
// misses it. A ray starting inside the box hits at distance 0.
float IntersectRayBounds(const Ray& ray, const Bounds& box);

} // namespace engine
