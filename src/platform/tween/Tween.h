#pragma once
// A running tween or sequence and the handle game code keeps to it. The handle shares the tween's
// state, so it never dangles: once the tween is killed (or completes and is dropped) it reads as
// inactive and every call on it does nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
// Which clock drives a tween: scaled frame time, real frame time, or the fixed step.
enum class UpdateType { Normal = 0, Unscaled = 1, Fixed = 2 };
// Axes a vector tween may move; None moves them all.
enum class AxisConstraint { None = 0, X = 2, Y = 4, Z = 8, W = 16 };

class Sequence;

namespace detail {

// The state every tween and sequence shares. Positions are seconds into the playing part (after the
// delay), across all loops.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Duration of one loop (after start-up for speed-based tweens).
    virtual float LoopDuration() const { return duration; }
    // One loop's worth when loops are infinite (as a sequence child plays it).
    float FullDuration(bool finiteLoops = false) const;
    bool IsSequence() const { return isSequence; }

    // Called once, when the playing part is first reached: reads start values.
    virtual void Startup() {}
    // Applies the value at time `t` within one loop, `completedLoops` loops done.
    virtual void Apply(float t, int completedLoops, bool backwards) = 0;
    // From: the end value given becomes the start, the current value the end (applied at once).
    virtual void MakeFrom(bool isRelative) { (void)isRelative; }
    // Vector tweens: which axes move (AxisConstraint bits, 0 all) and rounding to whole units.
    virtual void SetOptions(int axisMask, bool snapping) { (void)axisMask; (void)snapping; }
    // False once the linked object is gone.
    bool TargetAlive() const { return !hasLink || link.Get() != nullptr; }

    // Advances by a frame's time; returns false once the tween is dead.
    bool Advance(float dt);
    // Moves to `position` (clamped to the full duration), firing callbacks unless `quiet`.
    void Goto(float position, bool fireCallbacks);
    void DoComplete(bool withCallbacks);
    virtual void DoKill(bool fireOnKill);
    // Drops the callbacks (and the getter/setter) of a dead tween, so closures that hold the
    // tween's own handle do not keep it alive. Deferred while one of them is running.
    virtual void ReleaseFunctions();
    // Forgets the playhead history after a jump back to the start.
    virtual void Rewind() {}
    void EnsureStarted();

    // Runs a user callback with a guard: an exception is logged and the tween goes on.
    void Call(const std::function<void()>& fn, const char* what);

    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool hasCurve = false;
    AnimationCurve curve;
    float overshoot = DefaultEaseOvershoot;
    float period = 0;
    UpdateType updateType = UpdateType::Normal;
    bool speedBased = false;
    bool relative = false;
    bool autoKill = true;
    const void* target = nullptr;
    bool hasLink = false;
    Ref<Object> link;
    std::string id;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill, onPlay, onPause;

    // State.
    bool active = true;
    bool playing = true;
    bool startedUp = false;
    bool completed = false;
    bool isSequence = false;
    bool sequenced = false; // driven by a sequence, not by the manager
    bool inManager = false;
    bool firing = true; // the current Goto fires callbacks
    int running = 0;    // callbacks or setters on the stack
    float delayElapsed = 0;
    float position = 0;
    int completedLoopsSeen = 0;

protected:
    float EasedProgress(float t) const;
    bool SafeApply(float t, int completedLoops, bool backwards);
    friend class ::engine::Sequence;
};

} // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // Alive: not killed (a completed tween with auto-kill off stays active).
    bool IsActive() const { return _core && _core->active; }
    bool IsPlaying() const { return IsActive() && _core->playing && !_core->completed; }
    bool IsComplete() const { return _core && _core->completed; }
    explicit operator bool() const { return IsActive(); }

    // Settings. Each returns the handle for chaining; on a dead tween they do nothing.
    Tween& SetEase(Ease ease, float overshootOrAmplitude = DefaultEaseOvershoot, float period = 0);
    // The tween follows the curve, read from time 0 to its last key's time over the tween's duration.
    Tween& SetEase(const AnimationCurve& curve);
    // Authored form: Unset (0) and INTERNAL_Custom (37) select the curve, anything else the ease.
    Tween& SetEase(Ease ease, const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops -1 repeats without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value to the current one; the start is applied at once.
    Tween& From(bool isRelative = false);
    // Vector tweens: only the axes in `axes` move; snapping rounds values to whole numbers.
    Tween& SetOptions(AxisConstraint axes, bool snapping = false);
    Tween& SetUpdate(UpdateType type);
    // true: real (unscaled) time; false: scaled time.
    Tween& SetUpdate(bool unscaledTime);
    // The duration becomes units (or degrees) per second; the real duration is fixed at start.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetAutoKill(bool autoKill);
    // Kill and complete by target act on every tween with this target.
    Tween& SetTarget(const void* target);
    // The tween dies quietly once this object is destroyed.
    Tween& SetLink(Object* object);
    Tween& SetId(std::string id);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnPlay(std::function<void()> fn);
    Tween& OnPause(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Control.
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start (the delay again unless includeDelay is false) and playing.
    void Restart(bool includeDelay = true);
    // Jumps to the end; the tween is killed afterwards when auto-kill is on.
    void Complete(bool withCallbacks = true);
    void Kill(bool complete = false);
    // Moves the playhead (seconds after the delay) without callbacks.
    void Goto(float position, bool andPlay = false);

    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float Delay() const { return _core ? _core->delay : 0; }
    int Loops() const { return _core ? _core->loops : 0; }
    int CompletedLoops() const;
    const void* Target() const { return _core ? _core->target : nullptr; }
    const std::shared_ptr<detail::TweenCore>& Core() const { return _core; }

    bool operator==(const Tween& other) const { return _core == other._core; }

protected:
    Tween& SetCallback(std::function<void()> detail::TweenCore::*slot, std::function<void()> fn);
    std::shared_ptr<detail::TweenCore> _core;
};

} // namespace engine
