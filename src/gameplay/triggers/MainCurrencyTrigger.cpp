/*
 * Pays out the pick-up, then gives the feedback and disables the object. The money handler, haptic
 * settings, haptic manager and effect are each checked, so a missing one skips its own step and
 * the pick-up is still disabled.
 */
#include "gameplay/triggers/MainCurrencyTrigger.h"

#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"

namespace qv {

void MainCurrencyTrigger::PlayerTeamTrigger(CharacterBase* character) {
    TriggerBase::PlayerTeamTrigger(character);
    if (MainMoneyHandler* money = MainMoneyHandler::Instance()) money->AddResource(_addCurrencyValue);
    // The tap's kind comes from the settings, so without them there is none, even with a manager.
    if (auto taptic = ConfigLookup::Get<TapticSettings>())
        if (TapticManager* manager = TapticManager::Instance()) manager->Impact(taptic->MainCurrencyFeedBack());
    if (EffectSpawner* effect = _collideEffect.Get()) effect->Spawn();
    DisableObject();
}

const engine::TypeRegistration MainCurrencyTrigger::reflection =
    engine::TypeBuilder<MainCurrencyTrigger, TriggerBase>()
        .Field("_addCurrencyValue", &MainCurrencyTrigger::_addCurrencyValue)
        .Field("_collideEffect", &MainCurrencyTrigger::_collideEffect);

} // namespace qv
