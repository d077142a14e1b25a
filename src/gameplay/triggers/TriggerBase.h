#pragma once
// Base of every level trigger volume. The character's collision hub calls the contact hooks
// (AliveTrigger, PlayerTeamTrigger, AnyTrigger on entry, ExitTrigger on exit); each hook plays
// its configured contact sound behind the trigger's call throttle and may switch the volume
// off after the first contact. The trigger lets go of the level when the level is disposed.

#include <memory>

#include "core/singletons/MulticallInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Collider;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class CharacterBase;
class CommonLevel;
class LevelBase;

class TriggerBase : public engine::Behaviour {
public:
    void Awake() override { OnCreate(); }
    void Start() override { OnStart(); }
    void OnDestroy() override;

    virtual void AnyTrigger(CharacterBase* character);
    virtual void ExitTrigger(CharacterBase* character);
    virtual void PlayerTeamTrigger(CharacterBase* character);
    virtual void AliveTrigger(CharacterBase* character);
    // Deactivates the trigger's scene object.
    virtual void DisableObject();
    // Switches the volume off when the trigger is one-shot.
    virtual void TryDisableTrigger();
    // Lets go of the level's disposal event.
    virtual void Dispose();

    engine::Collider* TriggerCollider() const;
    // The game's current level (the one this trigger is tied to once started), or none.
    static LevelBase* CurrentGameLevel();

    // Editor data.
    engine::Ref<engine::Collider> _triggerCollider;
    bool _shouldDisableAfterTrigger = false;
    std::shared_ptr<AudioSystemUnit> _anyTriggerCollisionSounds;
    std::shared_ptr<AudioSystemUnit> _playerTriggerCollisionSounds;
    std::shared_ptr<AudioSystemUnit> _aliveTriggerCollisionSounds;
    MulticallInfo _triggerMulticallInfo = MulticallInfo::Default();

protected:
    virtual void OnCreate() {}
    // Ties Dispose to the current level's disposal.
    virtual void OnStart();
    virtual void OnDestroyed() {}
    // Plays the sound when set and let through the throttle, then TryDisableTrigger.
    void PlayContactSound(const std::shared_ptr<AudioSystemUnit>& sound);

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<CommonLevel> _level;
    engine::SubscriptionToken _levelDisposedToken = 0;
};

} // namespace qv
