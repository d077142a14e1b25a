/*
 * Drives the chest's animator triggers and delayed sounds, and tracks whether it is open. Open
 * just starts the animation; the state changes when the animation event reaches ChestOpened, while
 * Close resets it at once.
 */
#include "economy/chests/popup/RewardChestModel.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {

// The sound is taken by value because the coroutine outlives the call that started it; a reference
// could dangle during the wait. The audio system is looked up after the delay, when it may be
// gone.
engine::Routine SoundAfter(float delay, std::shared_ptr<AudioSystemUnit> sound) {
    if (delay > 0) co_yield engine::WaitForSeconds{delay};
    if (SfxAudioSystem::HasInstance()) SfxAudioSystem::Instance()->Play(sound);
}

} // namespace

// Capturing this is enough, since the receiver holding the handler is a base of the same object.
RewardChestModel::RewardChestModel() {
    RegisterAnimationEvent(OpenedEvent, [this] { ChestOpened(); });
}

void RewardChestModel::Start() { PlayAfter(_dropChestDelay, _dropChestSound); }

void RewardChestModel::OnDestroy() { OnChestOpened.Clear(); }

void RewardChestModel::PlayAfter(float delay, const std::shared_ptr<AudioSystemUnit>& sound) {
    // Hosted here: a destroyed chest plays nothing late.
    if (sound) StartRoutine(SoundAfter(delay, sound));
}

// _isOpened is not set here, so IsOpened stays false until the animation event arrives.
void RewardChestModel::Open() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(OpenTrigger);
    PlayAfter(_openChestDelay, _openChestSound);
}

void RewardChestModel::Close() {
    _isOpened = false;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(CloseTrigger);
    PlayAfter(_closeChestDelay, _closeChestSound);
}

// The flag is set before the event, so listeners already see IsOpened as true.
void RewardChestModel::ChestOpened() {
    _isOpened = true;
    OnChestOpened.Invoke();
}

QV_REFLECT_TYPE(RewardChestModel, engine::Behaviour)
    .Field("_animator", &RewardChestModel::_animator)
    .Field("_rewardsSpawnPoint", &RewardChestModel::_rewardsSpawnPoint)
    .Field("_dropChestDelay", &RewardChestModel::_dropChestDelay)
    .Field("_dropChestSound", &RewardChestModel::_dropChestSound)
    .Field("_openChestDelay", &RewardChestModel::_openChestDelay)
    .Field("_openChestSound", &RewardChestModel::_openChestSound)
    .Field("_closeChestDelay", &RewardChestModel::_closeChestDelay)
    .Field("_closeChestSound", &RewardChestModel::_closeChestSound);

} // namespace qv
