/*
 * Takes a door from closed to open. PlayerTeamTrigger passes the subclass's CanOpen answer to the
 * virtual TryOpen, which either plays the refusal or opens the door, and which a subclass can
 * extend. A refusal changes no state, so the next contact tries again; after an opening, contacts
 * get only the base handling.
 */
#include "gameplay/triggers/OpenDoorTrigger.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

int OpenDoorTrigger::OpenTriggerName() {
    // Hashed on the first call and kept for later ones.
    static const int id = engine::Animator::StringToHash("Open");
    return id;
}

void OpenDoorTrigger::PlayerTeamTrigger(CharacterBase* character) {
    TriggerBase::PlayerTeamTrigger(character);
    if (!_isOpened) TryOpen(CanOpen());
}

void OpenDoorTrigger::TryOpen(bool isSuccess) {
    if (!isSuccess) {
        if (_notOpeningDoorSound) SfxAudioSystem::Instance()->Play(_notOpeningDoorSound);
        return;
    }
    // Set before the effects below, so a contact arriving while they run does not open the door
    // twice.
    _isOpened = true;
    for (const auto& animator : _doorAnimations)
        if (animator) animator->SetTrigger(OpenTriggerName());
    _openObjectsSwitcher.SwitchActivity(true);
    for (const auto& collider : _collidersForDisableInSuccess)
        if (collider) collider->SetEnabled(false);
    if (_openingDoorSound) SfxAudioSystem::Instance()->Play(_openingDoorSound);
}

const engine::TypeRegistration OpenDoorTrigger::reflection =
    engine::TypeBuilder<OpenDoorTrigger, TriggerBase>()
        .Field("_doorAnimations", &OpenDoorTrigger::_doorAnimations)
        .Field("_openObjectsSwitcher", &OpenDoorTrigger::_openObjectsSwitcher)
        .Field("_collidersForDisableInSuccess", &OpenDoorTrigger::_collidersForDisableInSuccess)
        .Field("_openingDoorSound", &OpenDoorTrigger::_openingDoorSound)
        .Field("_notOpeningDoorSound", &OpenDoorTrigger::_notOpeningDoorSound);

} // namespace qv
