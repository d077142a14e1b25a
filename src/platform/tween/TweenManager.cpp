/*
 * Keeps the list of root tweens and drives them from two engine systems, one per frame and one per
 * fixed step. Tweens added while a pass is running wait in _added, so _tweens keeps its size and
 * order until the outermost Update ends and Compact drops dead or sequenced entries and merges the
 * new ones. Calls by target work on a copied list, because the callbacks they trigger may add or
 * kill tweens.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/animation/AnimatorSystem.h"
#include "platform/engine/runtime/Time.h"

namespace engine {

TweenManager::TweenManager() {
    Engine& engine = Engine::Get();
    // Animators run before tweens in the animation phase; systems run in the order they were added.
    engine.Server<AnimatorSystem>();
    _frameSystem = engine.AddSystem(LoopPhase::Animation, "Tweens", [this] {
        // Compact runs between these two passes, so an unscaled tween created by a callback in the
        // first one already advances in the second, while a scaled one waits for the next frame.
        Update(UpdateType::Normal, Time::deltaTime());
        Update(UpdateType::Unscaled, Time::unscaledDeltaTime());
    });
    _fixedSystem = engine.AddSystem(LoopPhase::FixedStep, "FixedTweens",
                                    [this] { Update(UpdateType::Fixed, Time::fixedDeltaTime()); });
}

TweenManager::~TweenManager() {
    // The systems capture this, so they must be removed before the manager goes, unless the engine
    // is already gone.
    if (Engine::Exists()) {
        Engine::Get().RemoveSystem(_frameSystem);
        Engine::Get().RemoveSystem(_fixedSystem);
    }
    // Handles held elsewhere must read inactive; no callbacks while the engine goes down.
    for (auto& t : _tweens) t->DoKill(false);
    for (auto& t : _added) t->DoKill(false);
}

void TweenManager::Add(const std::shared_ptr<detail::TweenCore>& tween) {
    // The flag prevents a second entry, which would advance the tween twice per pass.
    if (!tween || tween->inManager) return;
    tween->inManager = true;
    if (_updating > 0) _added.push_back(tween);
    else _tweens.push_back(tween);
}

void TweenManager::Update(UpdateType type, float dt) {
    // A counter rather than a flag, so an Update called from a callback does not compact the list
    // under the outer loop.
    ++_updating;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = _tweens[i].get();
        if (!t->active || t->sequenced || t->updateType != type) continue;
        // The vector does not change while updating (new tweens wait in _added), and the slot keeps
        // the tween alive even when a callback kills it.
        t->Advance(dt);
    }
    --_updating;
    if (_updating == 0) Compact();
}

void TweenManager::Compact() {
    std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenCore>& t) {
        const bool gone = !t->active || t->sequenced;
        // Lets a tween that left the list be added again later.
        if (gone) t->inManager = false;
        return gone;
    });
    if (!_added.empty()) {
        // Entries that died while waiting are merged too; the active checks skip them until the
        // next Compact.
        for (auto& t : _added) _tweens.push_back(std::move(t));
        _added.clear();
    }
}

template <typename F> int TweenManager::ForTarget(const void* target, F&& fn) {
    // A null target means none was set, so it must not match every untargeted tween.
    if (!target) return 0;
    // Callbacks may create or kill tweens: walk a copy.
    std::vector<std::shared_ptr<detail::TweenCore>> hits;
    for (auto* list : {&_tweens, &_added})
        for (auto& t : *list)
            if (t->active && !t->sequenced && t->target == target) hits.push_back(t);
    for (auto& t : hits) fn(Tween(t));
    if (_updating == 0) Compact();
    // Counts the matches found, not the changes made: pausing three tweens of which one is already
    // paused returns 3.
    return static_cast<int>(hits.size());
}

int TweenManager::Kill(const void* target, bool complete) {
    return ForTarget(target, [complete](Tween t) { t.Kill(complete); });
}
int TweenManager::Complete(const void* target, bool withCallbacks) {
    return ForTarget(target, [withCallbacks](Tween t) { t.Complete(withCallbacks); });
}
int TweenManager::Pause(const void* target) {
    return ForTarget(target, [](Tween t) { t.Pause(); });
}
int TweenManager::Play(const void* target) {
    return ForTarget(target, [](Tween t) { t.Play(); });
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> all;
    for (auto* list : {&_tweens, &_added})
        for (auto& t : *list)
            if (t->active && !t->sequenced) all.push_back(t);
    // Tweens created by callbacks during this loop are not in the copy and survive.
    for (auto& t : all) Tween(t).Kill(complete);
    if (_updating == 0) Compact();
    return static_cast<int>(all.size());
}

bool TweenManager::IsTweening(const void* target) const {
    for (auto* list : {&_tweens, &_added})
        for (auto& t : *list)
            if (t->active && !t->sequenced && t->target == target && t->playing && !t->completed) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto* list : {&_tweens, &_added})
        for (auto& t : *list) n += (t->active && !t->sequenced) ? 1 : 0;
    return n;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (auto* list : {&_tweens, &_added})
        for (auto& t : *list) n += (t->active && !t->sequenced && t->playing && !t->completed) ? 1 : 0;
    return n;
}

} // namespace engine
