#pragma once
// Conversions between the engine's vector types and Bullet's (used inside the physics folder).

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"

namespace engine::bt {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// Identifies what a Bullet collision object stands for (its user index).
enum ObjectKind : int { KindNone = 0, KindCollider = 1, KindBody = 2 };

} // namespace engine::bt
