#pragma once
// The engine server that keeps the running tweens and advances them: scaled and real-time tweens
// in the animation phase of the frame, fixed-time tweens once per fixed step.

#include <memory>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenManager : public EngineServer {
public:
    TweenManager();
    ~TweenManager() override;

    void Add(const std::shared_ptr<detail::TweenCore>& tween);
    // Advances every running tween on that clock by `dt` seconds.
    void Update(UpdateType type, float dt);

    // Root tweens only (children are driven by their sequence). Each returns how many it touched.
    int Kill(const void* target, bool complete);
    int Complete(const void* target, bool withCallbacks);
    int Pause(const void* target);
    int Play(const void* target);
    int KillAll(bool complete);
    bool IsTweening(const void* target) const;
    // Live root tweens (playing or paused, not yet killed).
    int ActiveCount() const;
    int PlayingCount() const;

private:
    template <typename F> int ForTarget(const void* target, F&& fn);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> _added; // created while updating
    int _updating = 0;
    Engine::SystemId _frameSystem = 0;
    Engine::SystemId _fixedSystem = 0;
};

} // namespace engine
