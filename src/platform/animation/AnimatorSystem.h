#pragma once
// The engine server that advances every enabled animator once a frame, in the animation phase
// (before the tweens).

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineServer {
public:
    AnimatorSystem();
    ~AnimatorSystem() override;
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Tick();
    int Count() const;

private:
    std::vector<Ref<Animator>> _animators;
    bool _ticking = false;
    Engine::SystemId _system = 0;
};

} // namespace engine
