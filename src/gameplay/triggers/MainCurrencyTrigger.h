#pragma once
// A main-currency pick-up: a player-team contact adds its amount to the main currency, gives
// a haptic tap and an effect, and removes the pick-up.

#include <memory>

#include "gameplay/triggers/TriggerBase.h"

namespace qv {

class EffectSpawner;
class TapticSettings;

class MainCurrencyTrigger : public TriggerBase {
public:
    void PlayerTeamTrigger(CharacterBase* character) override;

    // Editor data.
    int _addCurrencyValue = 1;
    engine::Ref<EffectSpawner> _collideEffect;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
