/*
 * Turns a matrix into six normalised planes, then copies them into the lanes that SphereInside
 * reads, so Lay has to follow a change to the planes.
 */
#include "platform/render/scene/Frustum.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Matrices are indexed column first, so a row takes one element from each column.
    const auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.planes[0] = r3 + r0; // left
    f.planes[1] = r3 - r0; // right
    f.planes[2] = r3 + r1; // bottom
    f.planes[3] = r3 - r1; // top
    f.planes[4] = r3 + r2; // near
    f.planes[5] = r3 - r2; // far
    for (Vector4& p : f.planes) {
        const float length = glm::length(Vector3(p));
        // Unit normals make plane distances comparable with a sphere's radius.
        if (length > 1e-12f) p /= length;
    }
    f.Lay();
    return f;
}

void Frustum::Lay() {
    for (int i = 0; i < 8; ++i) {
        const Vector4 p = i < 6 ? planes[i] : Vector4(0, 0, 0, 1);
        _x[i / 4][i % 4] = p.x;
        _y[i / 4][i % 4] = p.y;
        _z[i / 4][i % 4] = p.z;
        _w[i / 4][i % 4] = p.w;
    }
}

} // namespace engine
