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
        // All six tests without early exits (most spheres culled are inside), four planes at a
        // time: the planes are laid out by component in two groups of four lanes.
        const Lanes outside0 = _x[0] * centre.x + _y[0] * centre.y + _z[0] * centre.z + _w[0] < -radius;
        const Lanes outside1 = _x[1] * centre.x + _y[1] * centre.y + _z[1] * centre.z + _w[1] < -radius;
        const Lanes outside = outside0 | outside1;
        return !(outside[0] | outside[1] | outside[2] | outside[3]);
    }

private:
    using Lanes4 = float __attribute__((vector_size(16)));
    using Lanes = int __attribute__((vector_size(16)));
    // The planes by component; the two lanes past the six hold a plane every point is inside.
    Lanes4 _x[2] = {}, _y[2] = {}, _z[2] = {}, _w[2] = {};
    void Lay();
};

} // namespace engine
