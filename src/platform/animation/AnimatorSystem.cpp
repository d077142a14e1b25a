/*
 * Ticks the registered animators in the engine's Animation phase, from a list of handles that
 * callbacks may change during the walk. Remove empties a handle in place while a tick runs, and
 * the erasure waits until the walk is over.
 */
#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace engine {

AnimatorSystem::AnimatorSystem() {
    _system = Engine::Get().AddSystem(LoopPhase::Animation, "Animators", [this] { Tick(); });
}

AnimatorSystem::~AnimatorSystem() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(_system);
}

void AnimatorSystem::Add(Animator* animator) {
    for (auto& a : _animators)
        if (a == animator) return;
    _animators.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    for (auto& a : _animators)
        if (a == animator) a.Reset();
    // Erasing during a tick would shift later animators down one index and make the loop pass over
    // one.
    if (!_ticking) std::erase_if(_animators, [](const Ref<Animator>& a) { return a.IsEmpty(); });
}

void AnimatorSystem::Tick() {
    _ticking = true;
    // Animators enabled by a callback join next frame; removed ones read empty.
    const size_t count = _animators.size();
    // Walks by index because an Add from a callback can reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = _animators[i].Get();
        if (a) Engine::Guard(a, "Animator update", [a] { a->Tick(); });
    }
    _ticking = false;
    std::erase_if(_animators, [](const Ref<Animator>& a) { return a.IsEmpty(); });
}

int AnimatorSystem::Count() const {
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& a) { return !a.IsEmpty(); }));
}

} // namespace engine
