#pragma once
// Component-wise vector work: copies with one component replaced, masked comparisons, axis
// masks, text hashes of positions and a random direction inside a cone.

#include <string>

#include "core/math/VectorAxis.h"
#include "platform/engine/basics/Math.h"

namespace engine {
class Transform;
}

namespace qv {

class VectorUtills {
public:
    static engine::Vector3 ToVector3(engine::Vector2 v2) { return {v2.x, v2.y, 0.0f}; }
    static engine::Vector3 ToVector3_XZ(engine::Vector2 v2) { return {v2.x, 0.0f, v2.y}; }
    static engine::Vector2 ToVector2(engine::Vector3 v2) { return {v2.x, v2.y}; }

    static engine::Vector2 SetX(engine::Vector2 source, float value) { return {value, source.y}; }
    static engine::Vector2 SetY(engine::Vector2 source, float value) { return {source.x, value}; }
    static engine::Vector3 SetX(engine::Vector3 source, float value) { return {value, source.y, source.z}; }
    static engine::Vector3 SetY(engine::Vector3 source, float value) { return {source.x, value, source.z}; }
    static engine::Vector3 SetZ(engine::Vector3 source, float value) { return {source.x, source.y, value}; }
    static engine::Vector4 SetX(engine::Vector4 source, float value) { source.x = value; return source; }
    static engine::Vector4 SetY(engine::Vector4 source, float value) { source.y = value; return source; }
    static engine::Vector4 SetZ(engine::Vector4 source, float value) { source.z = value; return source; }
    static engine::Vector4 SetW(engine::Vector4 source, float value) { source.w = value; return source; }

    // Local position and local Euler angles (degrees); a missing transform is logged and left alone.
    static void SetXPosition(engine::Transform* transform, float value);
    static void SetYPosition(engine::Transform* transform, float value);
    static void SetZPosition(engine::Transform* transform, float value);
    static void SetXRotation(engine::Transform* transform, float value);
    static void SetYRotation(engine::Transform* transform, float value);
    static void SetZRotation(engine::Transform* transform, float value);

    // Strict: a difference equal to the accuracy is unequal. An empty mask compares nothing (true).
    static bool IsEquals(engine::Vector3 vector1, engine::Vector3 vector2, float accuracy);
    static bool IsEquals(engine::Vector2 vector1, engine::Vector2 vector2, float accuracy);
    static bool IsEquals(engine::Vector3 vector1, engine::Vector3 vector2, VectorAxis axis, float accuracy);
    static bool IsEquals(engine::Vector2 vector1, engine::Vector2 vector2, VectorAxis axis, float accuracy);

    // 0 all equal (within 0.001), 1 some greater and none smaller, -1 some smaller and none
    // greater, 2 mixed.
    static int CompareTo(engine::Vector3 v1, engine::Vector3 v2);

    // A zero component is logged and gives 0 rather than an infinity that would spread through
    // whatever scale or matrix the result feeds.
    static engine::Vector3 Invert(engine::Vector3 vec);

    static engine::Vector3 CorrectAxis(engine::Vector3 vector, VectorAxis axis);
    static engine::Vector3 CorrectAxis(engine::Vector2 vector, VectorAxis axis);
    // The mask of the components whose magnitude is below accuracy.
    static VectorAxis GetAxis(engine::Vector3 vector, float accuracy);
    // x for exactly X, y for exactly Y, z for anything else.
    static float GetValue(engine::Vector3 vector, VectorAxis axis);
    static int GetValue(engine::Vector3Int vector, VectorAxis axis);
    static engine::Vector3Int SetValue(engine::Vector3Int vector, int value, VectorAxis axis);

    static std::string Hash(engine::Vector2 v2);
    static std::string Hash(engine::Vector3 v2);
    static int ToHashValue(float value);

    static float GetCapacity(engine::Vector3 source) { return source.x * source.y * source.z; }

    // A random point of the disc at the tip of a cone of `angle` degrees opening along
    // mainDirection, `range` times mainDirection away (mainDirection is not normalised).
    static engine::Vector3 RandomConeVector(engine::Vector3 mainDirection, float range, float angle);
};

} // namespace qv
