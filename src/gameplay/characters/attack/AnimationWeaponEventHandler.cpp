/*
 * Looks up each animation event key in an editor-filled table and passes a match on to the attack
 * controller.
 */
#include "gameplay/characters/attack/AnimationWeaponEventHandler.h"

#include "gameplay/characters/attack/AutoDamageController.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// The base class handles the key first, whether or not it is in the table. An unlisted key or a
// missing controller then ends the call without touching the attack.
void AnimationWeaponEventHandler::OnEvent(const std::string& key) {
    AnimationEventHandler::OnEvent(key);
    const EventInfo* info = FindRecord(_eventInfos, key);
    AutoDamageController* attack = _autoDamageController.Get();
    if (!info || !attack) return;
    // AttackEnded clears the flag that otherwise keeps Check from scheduling a new first attack.
    if (info->IsActive)
        attack->Damage();
    else
        attack->AttackEnded();
}

QV_REFLECT_RECORD(AnimationWeaponEventHandler::EventInfo)
    .Field("Key", &AnimationWeaponEventHandler::EventInfo::Key)
    .Field("IsActive", &AnimationWeaponEventHandler::EventInfo::IsActive);

const engine::TypeRegistration AnimationWeaponEventHandler::reflection =
    engine::TypeBuilder<AnimationWeaponEventHandler, AnimationEventHandler>()
        .Field("_autoDamageController", &AnimationWeaponEventHandler::_autoDamageController)
        .Field("_eventInfos", &AnimationWeaponEventHandler::_eventInfos);

} // namespace qv
