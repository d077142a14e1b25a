/*
 * Gives triggers their contact sounds, one-shot switch-off and tie to the current level. The entry
 * hooks each pass their own sound to PlayContactSound and share one throttle and one collider,
 * while ExitTrigger does nothing here. OnStart subscribes Dispose to the level's disposal, and a
 * nonzero token marks that the subscription is held, so level disposal and OnDestroy can both lead
 * to Dispose in either order.
 */
#include "gameplay/triggers/TriggerBase.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "core/singletons/MulticallLockerManager.h"
#include "gameplay/flow/LevelBase.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Collider* TriggerBase::TriggerCollider() const { return _triggerCollider.Get(); }

// Gives null when there is no manager, no current level, or a level that is not a LevelBase, so
// callers have to test the result.
LevelBase* TriggerBase::CurrentGameLevel() {
    if (!CommonLevelsManager::HasInstance()) return nullptr;
    return dynamic_cast<LevelBase*>(CommonLevelsManager::Instance()->CurrentLevel());
}

void TriggerBase::OnStart() {
    CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    // A nonzero token means the trigger is already subscribed; subscribing again would overwrite
    // the token needed to undo the first subscription.
    if (!level || _levelDisposedToken != 0) return;
    _level = level;
    _levelDisposedToken = level->OnLevelDisposed.Subscribe(engine::Action<>(this, &TriggerBase::Dispose));
}

void TriggerBase::OnDestroy() {
    // Derived clean-up runs first, while the tie to the level is still in place.
    OnDestroyed();
    Dispose();
}

void TriggerBase::Dispose() {
    if (_levelDisposedToken == 0) return;
    // The level may be gone already; the token is cleared either way, which turns a repeated call
    // into a no-op.
    if (CommonLevel* level = _level.Get()) level->OnLevelDisposed.Unsubscribe(_levelDisposedToken);
    _levelDisposedToken = 0;
    _level = nullptr;
}

void TriggerBase::PlayContactSound(const std::shared_ptr<AudioSystemUnit>& sound) {
    // With no sound set the throttle is not asked, so a silent contact leaves it untouched.
    if (sound && MulticallLockerUtils::TryPlay(_triggerMulticallInfo)) SfxAudioSystem::Instance()->Play(sound);
    // Runs even when the sound is missing or throttled, so a one-shot trigger still switches off
    // on its first contact.
    TryDisableTrigger();
}

void TriggerBase::AnyTrigger(CharacterBase*) { PlayContactSound(_anyTriggerCollisionSounds); }
void TriggerBase::ExitTrigger(CharacterBase*) {}
void TriggerBase::PlayerTeamTrigger(CharacterBase*) { PlayContactSound(_playerTriggerCollisionSounds); }
void TriggerBase::AliveTrigger(CharacterBase*) { PlayContactSound(_aliveTriggerCollisionSounds); }

void TriggerBase::DisableObject() { gameObject()->SetActive(false); }

void TriggerBase::TryDisableTrigger() {
    if (!_shouldDisableAfterTrigger) return;
    if (engine::Collider* collider = _triggerCollider.Get()) collider->SetEnabled(false);
}

const engine::TypeRegistration TriggerBase::reflection =
    engine::TypeBuilder<TriggerBase, engine::Behaviour>()
        .Field("_triggerCollider", &TriggerBase::_triggerCollider)
        .Field("_shouldDisableAfterTrigger", &TriggerBase::_shouldDisableAfterTrigger)
        .Field("_anyTriggerCollisionSounds", &TriggerBase::_anyTriggerCollisionSounds)
        .Field("_playerTriggerCollisionSounds", &TriggerBase::_playerTriggerCollisionSounds)
        .Field("_aliveTriggerCollisionSounds", &TriggerBase::_aliveTriggerCollisionSounds)
        .Field("_triggerMulticallInfo", &TriggerBase::_triggerMulticallInfo);

} // namespace qv
