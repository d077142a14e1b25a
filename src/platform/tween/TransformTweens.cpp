/*
 * Builds tweens that drive a transform's position, rotation or scale through getter and setter
 * functions. Each maker turns a null transform into an empty tween; otherwise it wraps the
 * transform in a Ref, hands the accessors to a Tweens factory, and passes the result through Own
 * to set its target and link. Most makers differ only in the property pair and the factory they
 * choose. Rotation punches and shakes use a special pair that shares the starting rotation, so
 * there the getter has to run before the setter.
 */
#include "platform/tween/TransformTweens.h"

namespace engine {

namespace {

// Getter/setter pairs that read empty once the transform is destroyed.
struct Access {
    Ref<Transform> ref;
    template <typename T> std::function<T()> Get(T (Transform::*getter)() const) const {
        // The lambda holds its own copy of the Ref, so it stays valid after the local Access is
        // gone. A destroyed transform yields a value-initialised T instead of a call through a
        // dead pointer.
        return [r = ref, getter]() { return r ? (r.Get()->*getter)() : T{}; };
    }
    template <typename T> std::function<void(T)> Set(void (Transform::*setter)(T)) const {
        return [r = ref, setter](T v) {
            // Writes to a destroyed transform are dropped.
            if (r) (r.Get()->*setter)(v);
        };
    }
};

// An Euler offset applied on top of the local rotation the tween starts from (the getter runs once,
// at start), so a punch or shake never flips through a 360-degree Euler reading.
std::pair<std::function<Vector3()>, std::function<void(Vector3)>> EulerOffsetOnStart(const Ref<Transform>& ref) {
    // Getter and setter share this one quaternion through the shared_ptr, and each call makes a
    // new one, so two tweens never mix their bases. It holds the identity until the getter has
    // run.
    auto base = std::make_shared<Quaternion>(1, 0, 0, 0);
    return {[ref, base]() {
                if (ref) *base = ref->localRotation();
                // The tween always starts from a zero offset, whatever the rotation is, because
                // the real start is kept in base.
                return Vector3(0.0f);
            },
            [ref, base](Vector3 euler) {
                // Each step is composed from the stored base and not from the current rotation, so
                // offsets do not pile up and a zero offset restores the start. Multiplying on the
                // right turns around the object's own axes, and normalising removes rounding drift
                // from the product.
                if (ref) ref->SetLocalRotation(glm::normalize(*base * math::Euler(euler)));
            }};
}

// Every live tween made here passes through this call; a new maker that skips it would leave its
// tween without the transform as target and link.
Tween Own(Tween t, Transform* transform) { return t.SetTarget(transform).SetLink(transform); }

// The answer to a null transform, and to a rotate mode outside the enumeration.
Tween Dead() { return Tween(); }

// Serves both world and local rotation: `local` picks the accessor pair and `mode` picks how the
// end angles are read. The two branches of each choice give the same std::function type, which is
// what lets them share one variable.
Tween Rotation(Transform* transform, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    if (!transform) return Dead();
    Access a{Ref<Transform>(transform)};
    auto getQ = local ? a.Get(&Transform::localRotation) : a.Get(&Transform::rotation);
    auto setQ = local ? a.Set(&Transform::SetLocalRotation) : a.Set(&Transform::SetRotation);
    switch (mode) {
    case RotateMode::Fast:
        // The end angles become a quaternion once, here, so whole turns are lost: 370 degrees
        // about an axis ends where 10 does.
        return Own(Tweens::To<Quaternion>(getQ, setQ, math::Euler(endEuler), duration), transform);
    case RotateMode::FastBeyond360: {
        auto getE = local ? a.Get(&Transform::localEulerAngles) : a.Get(&Transform::eulerAngles);
        auto setE = local ? a.Set(&Transform::SetLocalEulerAngles) : a.Set(&Transform::SetEulerAngles);
        // The tween runs on the three angles themselves and writes them back as angles, so no
        // quaternion shortens the way.
        return Own(Tweens::To<Vector3>(getE, setE, endEuler, duration), transform);
    }
    case RotateMode::WorldAxisAdd:
        return Own(Tweens::Shaped<Quaternion>(getQ, setQ,
                                              [endEuler](const Quaternion& start, float p) {
                                                  // The angles are scaled by progress before they
                                                  // become a rotation, which keeps turns beyond 360:
                                                  // (0, 720, 0) at p = 0.5 is one full turn.
                                                  // Multiplying on the left turns around the fixed
                                                  // outer axes, which are the parent's when `local` is
                                                  // set.
                                                  return glm::normalize(math::Euler(endEuler * p) * start);
                                              },
                                              duration),
                   transform);
    case RotateMode::LocalAxisAdd:
        return Own(Tweens::Shaped<Quaternion>(getQ, setQ,
                                              [endEuler](const Quaternion& start, float p) {
                                                  // The same scaling, but multiplied on the right, so
                                                  // the turn follows the object's own axes as they
                                                  // were at the start.
                                                  return glm::normalize(start * math::Euler(endEuler * p));
                                              },
                                              duration),
                   transform);
    }
    return Dead();
}

} // namespace

Tween TweenMove(Transform* transform, Vector3 end, float duration, bool snapping) {
    if (!transform) return Dead();
    Access a{Ref<Transform>(transform)};
    Tween t = Own(Tweens::To<Vector3>(a.Get(&Transform::position), a.Set(&Transform::SetPosition), end, duration), transform);
    // No axis is constrained here; the call is made only to switch snapping on. The handle shares
    // its core, so the option reaches the returned tween.
    if (snapping) t.SetOptions(AxisConstraint::None, true);
    return t;
}

// `axis` and `mask` must name the same axis, as 0 and X do, since one places the end value and the
// other is passed on as the constraint.
static Tween MoveAxis(Transform* transform, float end, float duration, int axis, AxisConstraint mask) {
    if (!transform) return Dead();
    // The end has to be a full vector, so the other two components are filled from the position at
    // the time of this call, not when the tween starts.
    Vector3 target = transform->position();
    target[axis] = end;
    Access a{Ref<Transform>(transform)};
    return Own(Tweens::To<Vector3>(a.Get(&Transform::position), a.Set(&Transform::SetPosition), target, duration), transform)
        .SetOptions(mask);
}

Tween TweenMoveX(Transform* transform, float end, float duration) { return MoveAxis(transform, end, duration, 0, AxisConstraint::X); }
Tween TweenMoveY(Transform* transform, float end, float duration) { return MoveAxis(transform, end, duration, 1, AxisConstraint::Y); }
Tween TweenMoveZ(Transform* transform, float end, float duration) { return MoveAxis(transform, end, duration, 2, AxisConstraint::Z); }

Tween TweenLocalMove(Transform* transform, Vector3 end, float duration, bool snapping) {
    if (!transform) return Dead();
    Access a{Ref<Transform>(transform)};
    Tween t = Own(Tweens::To<Vector3>(a.Get(&Transform::localPosition), a.Set(&Transform::SetLocalPosition), end, duration),
                  transform);
    if (snapping) t.SetOptions(AxisConstraint::None, true);
    return t;
}

Tween TweenRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotation(transform, endEuler, duration, mode, false);
}

Tween TweenLocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotation(transform, endEuler, duration, mode, true);
}

// Takes the end rotation as it is, with no Euler conversion and no rotate mode.
Tween TweenRotateQuaternion(Transform* transform, Quaternion end, float duration) {
    if (!transform) return Dead();
    Access a{Ref<Transform>(transform)};
    return Own(Tweens::To<Quaternion>(a.Get(&Transform::rotation), a.Set(&Transform::SetRotation), end, duration), transform);
}

Tween TweenLocalRotateQuaternion(Transform* transform, Quaternion end, float duration) {
    if (!transform) return Dead();
    Access a{Ref<Transform>(transform)};
    return Own(Tweens::To<Quaternion>(a.Get(&Transform::localRotation), a.Set(&Transform::SetLocalRotation), end, duration),
               transform);
}

Tween TweenScale(Transform* transform, Vector3 end, float duration) {
    if (!transform) return Dead();
    Access a{Ref<Transform>(transform)};
    return Own(Tweens::To<Vector3>(a.Get(&Transform::localScale), a.Set(&Transform::SetLocalScale), end, duration), transform);
}

// One number scales all axes alike: 2 becomes (2, 2, 2).
Tween TweenScale(Transform* transform, float end, float duration) { return TweenScale(transform, Vector3(end), duration); }

// A tween made by `make` over one getter/setter pair of the transform.
template <typename T, typename F>
Tween With(Transform* transform, T (Transform::*getter)() const, void (Transform::*setter)(T), F&& make) {
    // With a null transform `make` is never called. T is deduced from both member pointers, so the
    // getter's return type and the setter's parameter type must match exactly.
    if (!transform) return Dead();
    Access a{Ref<Transform>(transform)};
    return Own(make(a.Get(getter), a.Set(setter)), transform);
}

Tween TweenPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Capturing by reference is enough, because With runs the lambda before it returns. The makers
    // below rely on the same rule.
    return With(transform, &Transform::localPosition, &Transform::SetLocalPosition, [&](auto get, auto set) {
        return Tweens::Punch<Vector3>(get, set, punch, duration, vibrato, elasticity);
    });
}

Tween TweenPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return With(transform, &Transform::localScale, &Transform::SetLocalScale, [&](auto get, auto set) {
        return Tweens::Punch<Vector3>(get, set, punch, duration, vibrato, elasticity);
    });
}

Tween TweenPunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!transform) return Dead();
    // Does not go through With, because the pair works on an offset from the starting rotation and
    // not on a property of the transform.
    auto [get, set] = EulerOffsetOnStart(Ref<Transform>(transform));
    return Own(Tweens::Punch<Vector3>(get, set, punch, duration, vibrato, elasticity), transform);
}

Tween TweenShakePosition(Transform* transform, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    return With(transform, &Transform::localPosition, &Transform::SetLocalPosition, [&](auto get, auto set) {
        return Tweens::Shake<Vector3>(get, set, strength, duration, vibrato, randomness, fadeOut);
    });
}

Tween TweenShakeRotation(Transform* transform, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    if (!transform) return Dead();
    // The shake moves the same kind of offset as the rotation punch, so its values swing around
    // zero and not around the current Euler reading.
    auto [get, set] = EulerOffsetOnStart(Ref<Transform>(transform));
    return Own(Tweens::Shake<Vector3>(get, set, strength, duration, vibrato, randomness, fadeOut), transform);
}

Tween TweenShakeScale(Transform* transform, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    return With(transform, &Transform::localScale, &Transform::SetLocalScale, [&](auto get, auto set) {
        return Tweens::Shake<Vector3>(get, set, strength, duration, vibrato, randomness, fadeOut);
    });
}

Tween TweenPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return With(transform, &Transform::position, &Transform::SetPosition, [&](auto get, auto set) {
        // The waypoints can be moved out of the captured parameter because With calls the lambda
        // at most once.
        return Tweens::Path<Vector3>(get, set, std::move(waypoints), duration, type, resolution);
    });
}

Tween TweenLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    // Waypoints are read in the parent's space here, since the accessors are the local position
    // pair.
    return With(transform, &Transform::localPosition, &Transform::SetLocalPosition, [&](auto get, auto set) {
        return Tweens::Path<Vector3>(get, set, std::move(waypoints), duration, type, resolution);
    });
}

Tween TweenMoveQuadBezier(Transform* transform, Vector3 control, Vector3 end, float duration) {
    return With(transform, &Transform::position, &Transform::SetPosition, [&](auto get, auto set) {
        return Tweens::QuadBezier<Vector3>(get, set, control, end, duration);
    });
}

} // namespace engine
