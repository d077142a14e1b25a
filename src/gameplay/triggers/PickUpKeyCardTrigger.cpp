/*
 * Credits a key card to the current level when the player team touches the pick-up, then switches
 * the pick-up's object off. The card is credited before the effect and the haptic tap, and either
 * of those is skipped when its object or settings are missing.
 */
#include "gameplay/triggers/PickUpKeyCardTrigger.h"

#include "core/content/ConfigLookup.h"
#include "gameplay/effects/EffectSpawner.h"
#include "gameplay/flow/LevelBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"

namespace qv {

void PickUpKeyCardTrigger::PlayerTeamTrigger(CharacterBase* character) {
    TriggerBase::PlayerTeamTrigger(character);
    // PickCard runs level code that may destroy this trigger, so the Ref is tested before any
    // member is touched again.
    engine::Ref<PickUpKeyCardTrigger> self(this);
    if (LevelBase* level = CurrentGameLevel()) level->PickCard(_keyCardType);
    if (!self) return;
    if (EffectSpawner* effect = _triggerEffect.Get()) effect->Spawn();
    gameObject()->SetActive(false);
    if (auto taptic = ConfigLookup::Get<TapticSettings>())
        if (TapticManager* manager = TapticManager::Instance()) manager->Impact(taptic->KeyCardFeedBack());
}

const engine::TypeRegistration PickUpKeyCardTrigger::reflection =
    engine::TypeBuilder<PickUpKeyCardTrigger, TriggerBase>()
        .Field("_keyCardType", &PickUpKeyCardTrigger::_keyCardType)
        .Field("_triggerEffect", &PickUpKeyCardTrigger::_triggerEffect);

} // namespace qv
