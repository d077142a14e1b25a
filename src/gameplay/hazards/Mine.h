#pragma once
// A mine: a contact by any character arms it (the timer sound plays for delays above
// MinExplosionDelay); after the delay it hurts every character still inside, pushing each away
// from the mine, breaks the breakable props that came into its volume, and goes one frame later.
// Characters are held weakly and walked over a copy: a victim's death may end or rebuild the
// level in the middle of the explosion.

#include <memory>
#include <vector>

#include "gameplay/common/DamageInfo.h"
#include "gameplay/hazards/ObstacleTriggerBase.h"
#include "platform/tasks/Routine.h"

namespace engine {
class GameObject;
}

namespace qv {

class AudioSystemUnit;
class BreakableObject;
class EffectSpawner;

class Mine : public ObstacleTriggerBase {
public:
    static constexpr float MinExplosionDelay = 0.2f;

    void AnyTrigger(CharacterBase* character) override;
    void ExitTrigger(CharacterBase* character) override;
    void OnTriggerEnter(engine::Collider* other) override;
    // Arms the mine (also one that was armed before).
    void Activate() override;
    // Also stops the pending explosion and the pending removal.
    void Dispose() override;

    bool IsArmed() const { return static_cast<bool>(_explosionDelayRoutine); }
    const std::vector<engine::Ref<CharacterBase>>& TriggeredCharacters() const { return _triggeredCharacters; }
    const std::vector<engine::Ref<BreakableObject>>& TriggeredBreakables() const { return _triggeredBreakbles; }

    // Editor data.
    bool _isExplosionOnTriggered = true;
    float _explosionDelay = 1;
    engine::Ref<EffectSpawner> _activateEffect;
    engine::Ref<EffectSpawner> _explodeEffect;
    DamageInfo _damageInfo;
    engine::Ref<engine::GameObject> _activateZone;
    engine::Ref<engine::GameObject> _deactivateZone;
    std::shared_ptr<AudioSystemUnit> _timerSound;
    std::shared_ptr<AudioSystemUnit> _explosionSounds;

protected:
    void OnStart() override;

private:
    static const engine::TypeRegistration reflection;
    void Explode();
    static void Show(const engine::Ref<engine::GameObject>& object, bool isShown);

    engine::RoutineHandle _destroyRoutine;
    engine::RoutineHandle _explosionDelayRoutine;
    std::vector<engine::Ref<CharacterBase>> _triggeredCharacters;
    std::vector<engine::Ref<BreakableObject>> _triggeredBreakbles;
};

} // namespace qv
