#pragma once
// Tween shortcuts on transforms: world and local moves, rotations (quaternion or Euler), scale,
// punches, shakes, paths and quadratic Bezier moves. Each tween's target and link are the transform,
// so Tweens::Kill(transform) stops them all and they die quietly with the object. Other components
// get their shortcuts the same way: one Tweens::To / Punch / Path call over their getter and setter.

#include <vector>

#include "platform/engine/objects/Transform.h"
#include "platform/tween/Tweens.h"

namespace engine {

// Fast: the shortest turn to the end rotation. FastBeyond360: the Euler angles themselves are tweened,
// so (0, 720, 0) turns twice. WorldAxisAdd / LocalAxisAdd: the angles are turned on top of the start
// rotation around world or local axes.
enum class RotateMode { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

Tween TweenMove(Transform* transform, Vector3 end, float duration, bool snapping = false);
Tween TweenMoveX(Transform* transform, float end, float duration);
Tween TweenMoveY(Transform* transform, float end, float duration);
Tween TweenMoveZ(Transform* transform, float end, float duration);
Tween TweenLocalMove(Transform* transform, Vector3 end, float duration, bool snapping = false);
Tween TweenRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenRotateQuaternion(Transform* transform, Quaternion end, float duration);
Tween TweenLocalRotateQuaternion(Transform* transform, Quaternion end, float duration);
Tween TweenScale(Transform* transform, Vector3 end, float duration);
Tween TweenScale(Transform* transform, float end, float duration);
Tween TweenPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween TweenPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Punch of the local Euler angles, in degrees.
Tween TweenPunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween TweenShakePosition(Transform* transform, Vector3 strength, float duration, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
Tween TweenShakeRotation(Transform* transform, Vector3 strength, float duration, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
Tween TweenShakeScale(Transform* transform, Vector3 strength, float duration, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween TweenPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                int resolution = 10);
Tween TweenLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                     PathType type = PathType::Linear, int resolution = 10);
// World position along the quadratic Bezier from the current position through `control` to `end`.
Tween TweenMoveQuadBezier(Transform* transform, Vector3 control, Vector3 end, float duration);

} // namespace engine
