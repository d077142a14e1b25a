#pragma once
// Conversions between the engine's vector types and Bullet's (used inside the physics folder).

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/engine/basics/Math.h"

namespace engine::bt {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Identifies what a Bullet collision object stands for (its user index).
enum ObjectKind : int { KindNone = 0, KindCollider = 1, KindBody = 2 };

} // namespace engine::bt
