#pragma once
// The finish at the end of a level: its animator collects each member that arrives and runs
// once the crowd has finished, with the finish sound.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Animator;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class CommonLevel;
class Sound3dSfxSource;

class FinishContainer : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    // A member reached the finish.
    void Collect();
    // The crowd has finished: the finish sound and the run animation.
    void Run();

    // Editor data.
    engine::Ref<engine::Animator> _animator;
    std::shared_ptr<AudioSystemUnit> _finishSound;
    engine::Ref<Sound3dSfxSource> _sound3dSfxSource;

private:
    static const engine::TypeRegistration reflection;
    void OnLevelDisposed();
    engine::Ref<CommonLevel> _level;
};

} // namespace qv
