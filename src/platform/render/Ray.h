#pragma once
// A half-line in world space: what a camera casts through a screen point and what ray casts
// (physics, UI picking) consume. The direction is kept normalised.

#include "platform/engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(math::SafeNormalize(direction_)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Distance along the ray to the first point inside the box, or a negative value when the ray
// misses it. A ray starting inside the box hits at distance 0.
float IntersectRayBounds(const Ray& ray, const Bounds& box);

} // namespace engine
