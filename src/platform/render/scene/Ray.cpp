#include "platform/render/scene/Ray.h"

#include <limits>

namespace engine {

float IntersectRayBounds(const Ray& ray, const Bounds& box) {
    // Slab test: intersect the parameter ranges in which the ray lies between each pair of
    // planes. A zero direction component means the ray is parallel to that pair.
    float tMin = 0.f;
    float tMax = std::numeric_limits<float>::infinity();
    const Vector3 lo = box.min(), hi = box.max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return -1.f;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1.f;
    }
    return tMin;
}

} // namespace engine
