#pragma once
// An alarm light of a level: still until the alarm plays, then its effect runs and its
// animator moves; the alarm's stop returns the effect to its pool and stills the light again.

#include "gameplay/effects/SpawnedEffect.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Behaviour;
struct TypeRegistration;
} // namespace engine

namespace qv {

class EffectSpawner;

class AlarmObject : public engine::Behaviour {
public:
    void Start() override;
    void PlayAlarm();
    void StopAlarm();

    bool IsPlaying() const { return _isPlaying; }
    const SpawnedEffect& CurrentEffect() const { return _spawnedEffect; }

    // Editor data.
    engine::Ref<EffectSpawner> _alarmEffect;
    engine::Ref<engine::Behaviour> _alarmAnimation;

private:
    static const engine::TypeRegistration reflection;
    SpawnedEffect _spawnedEffect;
    bool _isPlaying = false;
};

} // namespace qv
