/*
 * Rotation, vector and scalar helpers, all stateless: what must persist between calls, such as the
 * velocity in SmoothDamp, stays with the caller. Angles enter and leave in degrees and are turned
 * into radians only around the trigonometric calls. Euler and ToEuler are a pair and must keep the
 * same axis order. RotateTowards and SignedAngle build on the Angle overloads, while PingPong and
 * DeltaAngle build on Repeat. Degenerate input such as a zero axis or an empty range mostly gets a
 * fixed fallback instead of a division by zero.
 */
#include "platform/engine/basics/Math.h"

namespace engine::math {

Quaternion Euler(Vector3 d) {
    const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3(0, 0, 1));
    // The rightmost factor acts first. ToEuler reads its matrix elements for exactly this product,
    // so reordering it breaks the round trip.
    return qy * qx * qz;
}

namespace {
// fmod keeps the sign, so -90 stays -90 and then becomes 270. Results within 1e-4 of a full turn
// become 0, which stops a tiny negative angle from showing as almost 360.
float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f - 1e-4f) a = 0;
    return a;
}
} // namespace

Vector3 ToEuler(const Quaternion& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm matrices are column-major: m[col][row].
    auto M = [&](int row, int col) { return m[col][row]; };
    // In the matrix of qy * qx * qz this element is -sin(x). Rounding can push it just past 1,
    // where asin would give NaN, hence the clamp.
    const float sx = std::clamp(-M(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(M(0, 2), M(2, 2));
        z = std::atan2(M(1, 0), M(1, 1));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and only their
        // combination can be recovered. It all goes into y: Euler(90, 30, 10) comes back as (90,
        // 20, 0).
        y = std::atan2(-M(2, 0), M(0, 0));
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    if (glm::length(axis) < Epsilon) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    if (glm::length(forward) < Epsilon) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    // up x forward gives +X for +Y and +Z; swapping the operands would mirror the basis and no
    // longer describe a rotation.
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < Epsilon) {
        // Forward parallel to up: pick any right that is perpendicular.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * Rad2Deg;
}

float Angle(Vector3 a, Vector3 b) {
    const float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0.f;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)) * Rad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    const Vector3 c = glm::cross(from, to);
    // Turning +Z to +X about +Y gives +90. Parallel and opposite vectors have a zero cross product
    // and count as positive.
    const float sign = glm::dot(axis, c) < 0 ? -1.f : 1.f;
    return angle * sign;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.f, 1.f));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < 1e-5f) return to;
    // The step is a share of the whole angle: 90 degrees apart with a limit of 30 gives t = 1/3.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDistance || dist < Epsilon) return target;
    return current + d / dist * maxDistance;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float len = glm::length(v);
    if (len > maxLength && len > Epsilon) return v / len * maxLength;
    return v;
}

Vector3 SafeNormalize(Vector3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.f;
    return std::clamp((value - a) / (b - a), 0.f, 1.f);
}
float Repeat(float t, float length) {
    if (length <= 0) return 0.f;
    // floor rounds down, so negatives wrap upwards: Repeat(-30, 360) is 330.
    return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}
float PingPong(float t, float length) {
    if (length <= 0) return 0.f;
    t = Repeat(t, length * 2.f);
    return length - std::abs(t - length);
}
float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x, the decay of a critically damped spring.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the output has reached or passed the target; it then lands there exactly and the
    // velocity drops to zero.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8.f);
}

} // namespace engine::math
