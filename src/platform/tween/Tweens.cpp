/*
 * Connects tweens to the running engine's tween server. New tweens pass through Register, which
 * hands the core to the manager or, without an engine, kills it and still returns a handle to it.
 * The other operations look the manager up on each call and report 0 or false when there is none.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/tween/TweenManager.h"

namespace engine {

namespace detail {
unsigned NextShakeSeed() {
    static unsigned next = 12345;
    // The state starts from a constant and wraps on unsigned overflow, so the nth call gives the
    // same seed in every run. An extra call shifts the seeds of all later shakes.
    next = next * 1664525u + 1013904223u;
    return next;
}
} // namespace detail

namespace {
TweenManager* Manager() {
    if (!Engine::Exists()) return nullptr;
    return &Engine::Get().Server<TweenManager>();
}
} // namespace

Tween Tweens::Register(std::shared_ptr<detail::TweenCore> core) {
    TweenManager* manager = Manager();
    if (!manager) {
        Log::Error("Tweens: no engine is running; the tween will not play");
        core->DoKill(false);
        return Tween(std::move(core));
    }
    // Copied rather than moved, because the handle built next still needs the core.
    manager->Add(core);
    return Tween(std::move(core));
}

Tween Tweens::ToProgress(std::function<void(float)> apply, float duration) {
    return To<float>([] { return 0.0f; },
                     [apply = std::move(apply)](float v) {
                         // Calling an empty std::function would throw, so it is skipped here.
                         if (apply) apply(v);
                     },
                     1.0f, duration);
}

Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Register(core);
    return Sequence(core);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    // With no getter or setter the tween only measures time: its duration is the delay, and fn
    // runs as its completion callback.
    Tween t = Register(std::make_shared<Tweener<float>>(nullptr, nullptr, 0.0f, delay));
    return t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
}

int Tweens::Kill(const void* target, bool complete) {
    TweenManager* m = Manager();
    return m ? m->Kill(target, complete) : 0;
}
int Tweens::Complete(const void* target, bool withCallbacks) {
    TweenManager* m = Manager();
    return m ? m->Complete(target, withCallbacks) : 0;
}
int Tweens::Pause(const void* target) {
    TweenManager* m = Manager();
    return m ? m->Pause(target) : 0;
}
int Tweens::Play(const void* target) {
    TweenManager* m = Manager();
    return m ? m->Play(target) : 0;
}
int Tweens::KillAll(bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillAll(complete) : 0;
}
bool Tweens::IsTweening(const void* target) {
    TweenManager* m = Manager();
    return m && m->IsTweening(target);
}
int Tweens::ActiveCount() {
    TweenManager* m = Manager();
    return m ? m->ActiveCount() : 0;
}
int Tweens::PlayingCount() {
    TweenManager* m = Manager();
    return m ? m->PlayingCount() : 0;
}

} // namespace engine
