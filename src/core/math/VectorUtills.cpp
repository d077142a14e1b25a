/*
 * Works on vectors one component at a time, with a VectorAxis mask choosing which components take
 * part. The transform setters go through two shared helpers that check the pointer, read the whole
 * local vector, replace one entry and write it back. The comparisons use a tolerance, the hashes
 * round each component up to an integer, and the cone function offsets a direction by a random
 * point on a disc.
 */
#include "core/math/VectorUtills.h"

#include <cmath>

#include "core/math/MathUtils.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/objects/Transform.h"

namespace qv {

namespace {
// The name passed in `what` is that of the public setter, so the log shows which call had no
// transform.
bool Present(const engine::Transform* transform, const char* what) {
    if (transform != nullptr) return true;
    engine::Log::Error(std::string("VectorUtills::") + what + ": no transform given");
    return false;
}

void SetLocalPositionComponent(engine::Transform* transform, int component, float value, const char* what) {
    if (!Present(transform, what)) return;
    engine::Vector3 p = transform->localPosition();
    p[component] = value;
    transform->SetLocalPosition(p);
}

// The two other angles are written back just as localEulerAngles reports them at this moment.
void SetLocalEulerComponent(engine::Transform* transform, int component, float value, const char* what) {
    if (!Present(transform, what)) return;
    engine::Vector3 e = transform->localEulerAngles();
    e[component] = value;
    transform->SetLocalEulerAngles(e);
}

// Being strict, an accuracy of 0 makes even identical values differ, and NaN is never within
// reach. MathUtils::IsEquals, by contrast, accepts the bound.
bool Within(float a, float b, float accuracy) { return std::abs(a - b) < accuracy; }
} // namespace

void VectorUtills::SetXPosition(engine::Transform* t, float v) { SetLocalPositionComponent(t, 0, v, "SetXPosition"); }
void VectorUtills::SetYPosition(engine::Transform* t, float v) { SetLocalPositionComponent(t, 1, v, "SetYPosition"); }
void VectorUtills::SetZPosition(engine::Transform* t, float v) { SetLocalPositionComponent(t, 2, v, "SetZPosition"); }
void VectorUtills::SetXRotation(engine::Transform* t, float v) { SetLocalEulerComponent(t, 0, v, "SetXRotation"); }
void VectorUtills::SetYRotation(engine::Transform* t, float v) { SetLocalEulerComponent(t, 1, v, "SetYRotation"); }
void VectorUtills::SetZRotation(engine::Transform* t, float v) { SetLocalEulerComponent(t, 2, v, "SetZRotation"); }

bool VectorUtills::IsEquals(engine::Vector3 vector1, engine::Vector3 vector2, float accuracy) {
    // All is -1, with every bit set, so each HasAxis test below passes.
    return IsEquals(vector1, vector2, VectorAxis::All, accuracy);
}

bool VectorUtills::IsEquals(engine::Vector2 vector1, engine::Vector2 vector2, float accuracy) {
    return IsEquals(vector1, vector2, VectorAxis::All, accuracy);
}

bool VectorUtills::IsEquals(engine::Vector3 vector1, engine::Vector3 vector2, VectorAxis axis, float accuracy) {
    if (HasAxis(axis, VectorAxis::X) && !Within(vector1.x, vector2.x, accuracy)) return false;
    if (HasAxis(axis, VectorAxis::Y) && !Within(vector1.y, vector2.y, accuracy)) return false;
    if (HasAxis(axis, VectorAxis::Z) && !Within(vector1.z, vector2.z, accuracy)) return false;
    return true;
}

// A Z bit in the mask is ignored; a mask of Z alone compares nothing and gives true.
bool VectorUtills::IsEquals(engine::Vector2 vector1, engine::Vector2 vector2, VectorAxis axis, float accuracy) {
    if (HasAxis(axis, VectorAxis::X) && !Within(vector1.x, vector2.x, accuracy)) return false;
    if (HasAxis(axis, VectorAxis::Y) && !Within(vector1.y, vector2.y, accuracy)) return false;
    return true;
}

// Collects the direction of each component's difference before deciding: (1, 2, 3) against (0, 2,
// 3) gives 1, while (1, 0, 0) against (0, 1, 0) gives 2. MathUtils::IsInsideArea relies on these
// exact codes, and the 2 means the result is not a sort order.
int VectorUtills::CompareTo(engine::Vector3 v1, engine::Vector3 v2) {
    bool greater = false, smaller = false;
    for (int i = 0; i < 3; ++i) {
        const float d = v1[i] - v2[i];
        if (d > MathUtils::Accuracy) greater = true;
        else if (d < -MathUtils::Accuracy) smaller = true;
    }
    if (greater && smaller) return 2;
    if (greater) return 1;
    if (smaller) return -1;
    return 0;
}

engine::Vector3 VectorUtills::Invert(engine::Vector3 vec) {
    engine::Vector3 result(0.0f);
    bool zero = false;
    for (int i = 0; i < 3; ++i) {
        // Only an exact zero is caught; a tiny component still gives a huge inverse. (2, 0, 4)
        // becomes (0.5, 0, 0.25), with one log entry however many zeros there are.
        if (vec[i] == 0.0f) zero = true;
        else result[i] = 1.0f / vec[i];
    }
    if (zero) engine::Log::Error("VectorUtills::Invert: a zero component has no inverse, using 0 for it");
    return result;
}

engine::Vector3 VectorUtills::CorrectAxis(engine::Vector3 vector, VectorAxis axis) {
    return {HasAxis(axis, VectorAxis::X) ? vector.x : 0.0f, HasAxis(axis, VectorAxis::Y) ? vector.y : 0.0f,
            HasAxis(axis, VectorAxis::Z) ? vector.z : 0.0f};
}

engine::Vector3 VectorUtills::CorrectAxis(engine::Vector2 vector, VectorAxis axis) {
    return {HasAxis(axis, VectorAxis::X) ? vector.x : 0.0f, HasAxis(axis, VectorAxis::Y) ? vector.y : 0.0f, 0.0f};
}

// (0, 5, 0) with accuracy 0.01 gives X and Z, the value 5. A zero vector gives 7, which is not
// equal to All (-1), so check the result axis by axis with HasAxis.
VectorAxis VectorUtills::GetAxis(engine::Vector3 vector, float accuracy) {
    VectorAxis axis = VectorAxis::None;
    if (std::abs(vector.x) < accuracy) axis |= VectorAxis::X;
    if (std::abs(vector.y) < accuracy) axis |= VectorAxis::Y;
    if (std::abs(vector.z) < accuracy) axis |= VectorAxis::Z;
    return axis;
}

float VectorUtills::GetValue(engine::Vector3 vector, VectorAxis axis) {
    if (axis == VectorAxis::X) return vector.x;
    if (axis == VectorAxis::Y) return vector.y;
    return vector.z;
}

int VectorUtills::GetValue(engine::Vector3Int vector, VectorAxis axis) {
    if (axis == VectorAxis::X) return vector.x;
    if (axis == VectorAxis::Y) return vector.y;
    return vector.z;
}

// The mask may name several axes here, and each gets the same value, whereas GetValue reads a
// single component.
engine::Vector3Int VectorUtills::SetValue(engine::Vector3Int vector, int value, VectorAxis axis) {
    if (HasAxis(axis, VectorAxis::X)) vector.x = value;
    if (HasAxis(axis, VectorAxis::Y)) vector.y = value;
    if (HasAxis(axis, VectorAxis::Z)) vector.z = value;
    return vector;
}

int VectorUtills::ToHashValue(float value) { return MathUtils::RoundToInt(value, ValueRoundType::RoundUp); }

// Rounding up makes nearby positions share a key: (0.2, 1.5) and (0.9, 1.1) both give "1_2".
std::string VectorUtills::Hash(engine::Vector2 v2) {
    return std::to_string(ToHashValue(v2.x)) + "_" + std::to_string(ToHashValue(v2.y));
}

std::string VectorUtills::Hash(engine::Vector3 v2) {
    return std::to_string(ToHashValue(v2.x)) + "_" + std::to_string(ToHashValue(v2.y)) + "_" +
           std::to_string(ToHashValue(v2.z));
}

engine::Vector3 VectorUtills::RandomConeVector(engine::Vector3 mainDirection, float range, float angle) {
    // The factor converts degrees to radians, and half the opening angle gives the disc's radius
    // per unit of range: 90 degrees gives tan 45, or 1. The tangent grows without bound as the
    // angle nears 180.
    const float radius = std::tan(angle * 0.017453292f * 0.5f);
    const engine::Vector2 c = engine::Random::insideUnitCircle();
    const engine::Vector3 local(radius * range * c.x, radius * range * c.y, 0.0f);
    // The offset is made in the local xy plane and then rotated to face along mainDirection. Its
    // size does not depend on mainDirection's length but the distance does, so the opening matches
    // `angle` only for a unit vector.
    return mainDirection * range + engine::math::LookRotation(mainDirection) * local;
}

} // namespace qv
