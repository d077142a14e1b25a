/*
 * Drives the finish animator and sounds. Start ties the object to the current level, so that
 * disposing the level also stops the finish sound that Run started. Collect and Run only fire
 * animator triggers and sounds, and an unassigned animator or sound is skipped.
 */
#include "gameplay/flow/FinishContainer.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "audio/Sound3dSfxSource.h"
#include "levels/CommonLevelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {
// The name is hashed on the first call and the id reused afterwards.
int CollectTrigger() {
    static const int id = engine::Animator::StringToHash("Collect");
    return id;
}
int RunTrigger() {
    static const int id = engine::Animator::StringToHash("Run");
    return id;
}
} // namespace

void FinishContainer::Start() {
    CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    if (!level) return;
    // Kept so that OnDestroy unsubscribes from this same level, even if the manager's current
    // level has changed by then.
    _level = level;
    level->OnLevelDisposed.Subscribe(this, &FinishContainer::OnLevelDisposed);
}

void FinishContainer::OnDestroy() {
    if (CommonLevel* level = _level.Get()) level->OnLevelDisposed.Unsubscribe(this, &FinishContainer::OnLevelDisposed);
}

void FinishContainer::OnLevelDisposed() {
    if (_finishSound && SfxAudioSystem::HasInstance()) SfxAudioSystem::Instance()->Stop(_finishSound);
}

void FinishContainer::Collect() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(CollectTrigger());
}

void FinishContainer::Run() {
    // The finish's own 3D sound gives way to the finish sound.
    if (Sound3dSfxSource* source = _sound3dSfxSource.Get()) source->Stop();
    if (_finishSound) SfxAudioSystem::Instance()->Play(_finishSound);
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(RunTrigger());
}

const engine::TypeRegistration FinishContainer::reflection =
    engine::TypeBuilder<FinishContainer, engine::Behaviour>()
        .Field("_animator", &FinishContainer::_animator)
        .Field("_finishSound", &FinishContainer::_finishSound)
        .Field("_sound3dSfxSource", &FinishContainer::_sound3dSfxSource);

} // namespace qv
