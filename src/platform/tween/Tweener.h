/*
 * Computes and writes the value of a tween over one getter/setter pair. Startup or MakeFrom fixes
 * the two end values, then Apply eases the time, interpolates between them, shifts the result for
 * incremental loops, applies the axis mask and rounding, and calls the setter. The arithmetic for
 * each value type sits in TweenValue, so Tweener itself only treats quaternions separately.
 */
#pragma once
// A tween of one value read and written through a getter/setter pair. The value types are float,
// 2/3/4-vectors, colours and quaternions (which turn the shortest way); TweenValue says how each
// one is interpolated, added (relative mode) and measured (speed-based mode).

#include <cmath>
#include <functional>
#include <type_traits>

#include "platform/engine/basics/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

// Left undefined, so a Tweener of a type without a specialization does not compile.
template <typename T> struct TweenValue;

template <> struct TweenValue<float> {
    // Progress is not clamped: an ease or curve that leaves 0 to 1 carries the value past its
    // ends.
    static float Lerp(float a, float b, float p) { return a + (b - a) * p; }
    static float Add(float a, float b) { return a + b; }
    // Offset after n incremental loops: from 0 to 10 with n 2 it is 20, so the third loop runs
    // from 20 to 30.
    static float Step(float start, float end, int n) { return (end - start) * static_cast<float>(n); }
    static float Distance(float a, float b) { return std::fabs(b - a); }
    static float Mask(float value, float, int) { return value; }
    static float Snap(float v) { return std::round(v); }
};

template <typename V> struct TweenVectorValue {
    static V Lerp(const V& a, const V& b, float p) { return a + (b - a) * p; }
    static V Add(const V& a, const V& b) { return a + b; }
    static V Step(const V& start, const V& end, int n) { return (end - start) * static_cast<float>(n); }
    static float Distance(const V& a, const V& b) { return glm::length(b - a); }
    // Axes outside the mask keep the current value.
    static V Mask(V value, const V& current, int mask) {
        // A mask of 0 means no restriction, not that every axis is locked.
        if (mask == 0) return value;
        // Axis i has bit 2 << i, matching AxisConstraint: X is 2, Y 4, Z 8 and W 16. With mask 4
        // only y takes the new value.
        for (int i = 0; i < V::length(); ++i)
            if (!(mask & (2 << i))) value[i] = current[i];
        return value;
    }
    static V Snap(V v) { return glm::round(v); }
};
template <> struct TweenValue<Vector2> : TweenVectorValue<Vector2> {};
template <> struct TweenValue<Vector3> : TweenVectorValue<Vector3> {};
template <> struct TweenValue<Vector4> : TweenVectorValue<Vector4> {};

template <> struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float p) {
        return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
    }
    // Channels are not clamped, so a relative colour tween can leave the 0 to 1 range.
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Step(const Color& s, const Color& e, int n) {
        const float k = static_cast<float>(n);
        return {(e.r - s.r) * k, (e.g - s.g) * k, (e.b - s.b) * k, (e.a - s.a) * k};
    }
    static float Distance(const Color& a, const Color& b) {
        return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                         (b.a - a.a) * (b.a - a.a));
    }
    static Color Mask(Color value, const Color&, int) { return value; }
    static Color Snap(Color v) { return v; }
};

template <> struct TweenValue<Quaternion> {
    // glm::slerp takes the shorter arc.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float p) { return glm::normalize(glm::slerp(a, b, p)); }
    // Multiplying on the right applies b in the local frame of a. The product is normalized to
    // remove rounding drift.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return glm::normalize(a * b); }
    static float Distance(const Quaternion& a, const Quaternion& b) { return math::Angle(a, b); }
    static Quaternion Mask(Quaternion value, const Quaternion&, int) { return value; }
    static Quaternion Snap(Quaternion v) { return v; }
};

template <typename T> class Tweener final : public detail::TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T end, float durationOrSpeed)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _start(end) {
        // Holds a speed instead of a length while speedBased is set, until Startup converts it.
        // Negative or non-finite input becomes 0, which makes the tween finish at once.
        duration = std::isfinite(durationOrSpeed) ? std::max(durationOrSpeed, 0.0f) : 0.0f;
    }

    // Before start-up the field still holds a speed, so no length is reported. startedUp is set
    // before Startup is called.
    float LoopDuration() const override { return speedBased && !startedUp ? 0.0f : duration; }

    void Startup() override {
        // After From both ends are already fixed, so the getter is not read again and the relative
        // flag has no effect.
        if (!_fromApplied) {
            _start = _getter ? _getter() : _end;
            // In relative mode _end arrives as an offset and becomes absolute here: start 3 and
            // offset 10 give 13. Running this twice would add the offset twice.
            if (relative) _end = TweenValue<T>::Add(_start, _end);
        }
        if (speedBased) {
            const float distance = TweenValue<T>::Distance(_start, _end);
            // Turns speed into time: a distance of 10 at 5 units per second lasts 2 s. The
            // distance needs the final _start and _end, so this comes last.
            duration = duration > 0 ? distance / duration : 0.0f;
        }
    }

    void MakeFrom(bool isRelative) override {
        const T current = _getter ? _getter() : _end;
        // With a current value of 3 and a given value of 10, the tween runs from 10 to 3, or from
        // 13 to 3 when relative.
        _start = isRelative ? TweenValue<T>::Add(current, _end) : _end;
        _end = current;
        _fromApplied = true;
        if (_setter) _setter(_start);
    }

    void SetOptions(int axisMask, bool snapping) override {
        _axisMask = axisMask;
        _snapping = snapping;
    }

    void Apply(float t, int completedLoops, bool) override {
        const float p = EasedProgress(t);
        T value;
        // Rotations are composed rather than added and have no Step, so this branch must be chosen
        // at compile time.
        if constexpr (std::is_same_v<T, Quaternion>) {
            if (loopType == LoopType::Incremental && completedLoops > 0) {
                // Each loop turns by the same rotation again.
                const Quaternion step = glm::inverse(_start) * _end;
                // Since step is the turn from start to end in the local frame of the start, from *
                // step lands on the end of the current loop. After two completed 90 degree loops,
                // from is already turned by 180.
                Quaternion from = _start;
                // The limit of 360 bounds the work done on each call.
                for (int i = 0; i < completedLoops && i < 360; ++i) from = from * step;
                value = TweenValue<T>::Lerp(from, from * step, p);
            } else {
                value = TweenValue<T>::Lerp(_start, _end, p);
            }
        } else {
            if (loopType == LoopType::Incremental && completedLoops > 0) {
                const T offset = TweenValue<T>::Step(_start, _end, completedLoops);
                // Both ends move by the same offset, so each loop begins where the previous one
                // ended.
                value = TweenValue<T>::Lerp(TweenValue<T>::Add(_start, offset), TweenValue<T>::Add(_end, offset), p);
            } else {
                value = TweenValue<T>::Lerp(_start, _end, p);
            }
        }
        // Locked axes are read afresh on each call, so other code can keep moving them while the
        // tween runs.
        if (_axisMask != 0 && _getter) value = TweenValue<T>::Mask(value, _getter(), _axisMask);
        if (_snapping) value = TweenValue<T>::Snap(value);
        if (_setter) _setter(value);
    }

    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        // These closures may hold the last references to objects or to the tween's own handle, so
        // they are dropped with the callbacks. Startup and Apply test for null before calling
        // them.
        _getter = nullptr;
        _setter = nullptr;
    }

    const T& StartValue() const { return _start; }
    // For a relative tween this is the bare offset until Startup has run.
    const T& EndValue() const { return _end; }

private:
    Getter _getter;
    Setter _setter;
    T _end;
    T _start;
    bool _fromApplied = false;
    int _axisMask = 0;
    bool _snapping = false;
};

} // namespace engine
