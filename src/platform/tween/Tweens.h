#pragma once
// Where tweens are made and found: value tweens through a getter/setter pair, shaped movements
// (punch, shake, path, quadratic Bezier) over any vector property, sequences, delayed calls, and the
// operations on every tween of a target. Shortcuts for a kind of object are one-line wrappers over
// these (see TransformTweens.h).

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tweener.h"

namespace engine {

enum class PathType { Linear = 0, CatmullRom = 1 };

namespace detail {

// A tween whose value is a function of the start value and the eased progress.
template <typename V> class ShapeTween final : public TweenCore {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;
    using Shape = std::function<V(const V& start, float progress)>;
    using Prepare = std::function<void(const V& start)>;

    ShapeTween(Getter getter, Setter setter, Shape shape, float length)
        : _getter(std::move(getter)), _setter(std::move(setter)), _shape(std::move(shape)) {
        duration = std::isfinite(length) ? std::max(length, 0.0f) : 0.0f;
    }
    Prepare prepare; // runs once with the start value

    void Startup() override {
        _start = _getter ? _getter() : V{};
        if (prepare) prepare(_start);
    }
    void Apply(float t, int, bool) override {
        if (_setter && _shape) _setter(_shape(_start, EasedProgress(t)));
    }
    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        _getter = nullptr;
        _setter = nullptr;
        _shape = nullptr;
        prepare = nullptr;
    }

private:
    Getter _getter;
    Setter _setter;
    Shape _shape;
    V _start{};
};

// Seeds shakes so that runs repeat exactly.
unsigned NextShakeSeed();

// Points along a polyline, parameterised by the distance travelled.
template <typename V> struct Polyline {
    std::vector<V> points;
    std::vector<float> lengths; // cumulative
    void Build() {
        lengths.assign(points.size(), 0.0f);
        for (size_t i = 1; i < points.size(); ++i) lengths[i] = lengths[i - 1] + glm::length(points[i] - points[i - 1]);
    }
    V At(float p) const {
        if (points.empty()) return V{};
        const float total = lengths.back();
        if (!(total > 0) || p >= 1) return points.back();
        if (p <= 0) return points.front();
        const float d = p * total;
        auto it = std::upper_bound(lengths.begin(), lengths.end(), d);
        const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(it - lengths.begin(), 1));
        if (i >= points.size()) return points.back();
        const float segment = lengths[i] - lengths[i - 1];
        const float f = segment > 0 ? (d - lengths[i - 1]) / segment : 1.0f;
        return points[i - 1] + (points[i] - points[i - 1]) * f;
    }
};

} // namespace detail

class Tweens {
public:
    // A tween of the value behind getter/setter to `end` over `duration` seconds (or at `duration`
    // units a second when made speed-based). T: float, Vector2/3/4, Color or Quaternion.
    template <typename T, typename G, typename S>
    static Tween To(G&& getter, S&& setter, const T& end, float duration) {
        static_assert(std::is_invocable_r_v<T, G&> && std::is_invocable_v<S&, T>, "getter must return T, setter take T");
        return Register(std::make_shared<Tweener<T>>(std::function<T()>(std::forward<G>(getter)),
                                                     std::function<void(T)>(std::forward<S>(setter)), end, duration));
    }

    // A member pair on an engine object; the tween's target and link are the object.
    template <typename T, typename C>
    static Tween To(C* object, T (C::*getter)() const, void (C::*setter)(T), const T& end, float duration) {
        return ToMember<T>(object, getter, setter, end, duration);
    }
    template <typename T, typename C>
    static Tween To(C* object, T (C::*getter)() const, void (C::*setter)(const T&), const T& end, float duration) {
        return ToMember<T>(object, getter, setter, end, duration);
    }

    // A float from 0 to 1 (eased) handed to `apply` every update.
    static Tween ToProgress(std::function<void(float)> apply, float duration);

    // A value that shoots toward `punch` and swings back to where it started, `vibrato` swings a
    // second; elasticity 0 never goes behind the start, 1 swings as far behind as ahead.
    template <typename V, typename G, typename S>
    static Tween Punch(G&& getter, S&& setter, const V& punch, float duration, int vibrato = 10, float elasticity = 1) {
        const float swings = static_cast<float>(std::max(1, static_cast<int>(std::lround(std::max(vibrato, 0) * duration))));
        const float back = std::clamp(elasticity, 0.0f, 1.0f);
        auto shape = [punch, swings, back](const V& start, float p) {
            float s = std::sin(p * swings * 3.14159265f);
            if (s < 0) s *= back;
            return start + punch * (s * (1.0f - p));
        };
        return Shaped<V>(std::forward<G>(getter), std::forward<S>(setter), shape, duration).SetEase(Ease::Linear);
    }

    // Random jolts of up to `strength` per axis, `vibrato` a second, each turned from the opposite
    // of the previous one by at most `randomness` degrees, ending where it started.
    template <typename V, typename G, typename S>
    static Tween Shake(G&& getter, S&& setter, const V& strength, float duration, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true) {
        auto offsets = std::make_shared<std::vector<V>>();
        const int count = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 0) * duration)));
        auto core = std::make_shared<detail::ShapeTween<V>>(
            std::function<V()>(std::forward<G>(getter)), std::function<void(V)>(std::forward<S>(setter)),
            [offsets](const V& start, float p) {
                if (offsets->size() < 2) return start;
                const float f = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(offsets->size() - 1);
                const size_t i = std::min(static_cast<size_t>(f), offsets->size() - 2);
                return start + (*offsets)[i] + ((*offsets)[i + 1] - (*offsets)[i]) * (f - static_cast<float>(i));
            },
            duration);
        core->prepare = [offsets, count, strength, randomness, fadeOut](const V&) {
            std::minstd_rand rng(detail::NextShakeSeed());
            std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
            const float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
            offsets->assign(1, V(0.0f));
            V direction(0.0f);
            for (int i = 0; i < V::length(); ++i) direction[i] = unit(rng);
            for (int k = 1; k < count; ++k) {
                V next = -direction;
                for (int i = 0; i < V::length(); ++i) next[i] += unit(rng) * spread * 2.0f;
                const float len = glm::length(next);
                direction = len > 1e-5f ? next / len : V(0.0f);
                const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
                offsets->push_back(direction * strength * fade);
            }
            offsets->push_back(V(0.0f));
        };
        return Register(core).SetEase(Ease::Linear);
    }

    // Moves through the waypoints (starting from the current value) at an even speed.
    template <typename V, typename G, typename S>
    static Tween Path(G&& getter, S&& setter, std::vector<V> waypoints, float duration, PathType type = PathType::Linear,
                      int resolution = 10) {
        auto line = std::make_shared<detail::Polyline<V>>();
        auto core = std::make_shared<detail::ShapeTween<V>>(
            std::function<V()>(std::forward<G>(getter)), std::function<void(V)>(std::forward<S>(setter)),
            [line](const V& start, float p) { return line->points.empty() ? start : line->At(p); }, duration);
        core->prepare = [line, waypoints = std::move(waypoints), type, resolution](const V& start) {
            std::vector<V> control{start};
            control.insert(control.end(), waypoints.begin(), waypoints.end());
            line->points.clear();
            if (type == PathType::Linear || control.size() < 3) {
                line->points = control;
            } else {
                const int steps = std::max(resolution, 1);
                const size_t n = control.size();
                line->points.push_back(control[0]);
                for (size_t i = 0; i + 1 < n; ++i) {
                    const V& p0 = control[i == 0 ? 0 : i - 1];
                    const V& p1 = control[i];
                    const V& p2 = control[i + 1];
                    const V& p3 = control[std::min(i + 2, n - 1)];
                    for (int s = 1; s <= steps; ++s) {
                        const float t = static_cast<float>(s) / static_cast<float>(steps);
                        const float t2 = t * t, t3 = t2 * t;
                        line->points.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                                       (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
                    }
                }
            }
            line->Build();
        };
        return Register(core);
    }

    // The quadratic Bezier from the current value through the pull of `control` to `end`.
    template <typename V, typename G, typename S>
    static Tween QuadBezier(G&& getter, S&& setter, const V& control, const V& end, float duration) {
        auto shape = [control, end](const V& start, float p) {
            const float u = 1.0f - p;
            return start * (u * u) + control * (2.0f * u * p) + end * (p * p);
        };
        return Shaped<V>(std::forward<G>(getter), std::forward<S>(setter), shape, duration);
    }

    // Any shape: the value is shape(start value, eased progress).
    template <typename V, typename G, typename S, typename F>
    static Tween Shaped(G&& getter, S&& setter, F&& shape, float duration) {
        return Register(std::make_shared<detail::ShapeTween<V>>(std::function<V()>(std::forward<G>(getter)),
                                                                std::function<void(V)>(std::forward<S>(setter)),
                                                                std::function<V(const V&, float)>(std::forward<F>(shape)),
                                                                duration));
    }

    static Sequence CreateSequence();
    // Calls `fn` after `delay` seconds (real time unless ignoreTimeScale is false).
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

    // Every tween (sequences included, their children not) whose target is `target`.
    static int Kill(const void* target, bool complete = false);
    static int Complete(const void* target, bool withCallbacks = true);
    static int Pause(const void* target);
    static int Play(const void* target);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static int ActiveCount();
    static int PlayingCount();

    // Hands a new tween to the running engine's tween server; without an engine the tween is dead.
    static Tween Register(std::shared_ptr<detail::TweenCore> core);

private:
    template <typename T, typename C, typename G, typename S>
    static Tween ToMember(C* object, G getter, S setter, const T& end, float duration) {
        if (!object) return Tween();
        Ref<C> ref(object);
        Tween t = To<T>([ref, getter]() { return ref ? (ref.Get()->*getter)() : T{}; },
                        [ref, setter](T v) {
                            if (ref) (ref.Get()->*setter)(v);
                        },
                        end, duration);
        return t.SetTarget(object).SetLink(object);
    }
};

} // namespace engine
