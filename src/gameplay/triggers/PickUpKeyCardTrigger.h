#pragma once
// A key-card pick-up: a player-team contact adds a card of its colour to the level, plays its
// effect and a haptic tap, and removes the pick-up. The level counts the pick-ups it holds.

#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/triggers/TriggerBase.h"

namespace qv {

class EffectSpawner;

class PickUpKeyCardTrigger : public TriggerBase {
public:
    void PlayerTeamTrigger(CharacterBase* character) override;

    KeyCardType CardType() const { return _keyCardType; }

    // Editor data.
    KeyCardType _keyCardType = KeyCardType::None;
    engine::Ref<EffectSpawner> _triggerEffect;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
