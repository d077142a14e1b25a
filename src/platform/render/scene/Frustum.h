#pragma once
// The six planes of a view volume, taken once per camera from its view-projection matrix, so
// culling a renderer is six dot products.

#include "platform/engine/basics/Math.h"

namespace engine {

struct Frustum {
    Vector4 planes[6]; // xyz inward normal, w offset: inside when dot(n, p) + w >= 0

    // For a projection that maps the volume to -w..w on all three axes.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool SphereInside(Vector3 centre, float radius) const {
        // All six tests without early exits: most spheres culled are inside, and the compiler
        // does the six side by side.
        bool inside = true;
        for (const Vector4& p : planes) inside &= !(p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius);
        return inside;
    }
};

} // namespace engine
