/*
 * Turns a card's state, level and price into the texts to show, and passes a click on to whoever
 * listens to the card. The controller fills dynamicData at each refresh, and both the shown texts
 * and the click test read the state found there.
 */
#include "economy/idle/IdleCard.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

IdleCardUpdateData IdleCardDynamicData::GetUpdateData() const {
    IdleCardUpdateData data;
    data.state = state;
    // Saved level 0 shows as 1; a card with maxLevel 10 stops at saved level 9 and shows 10.
    data.levelValue = level + 1;
    if (state == IdleCardStates::LockedMax) data.priceText = "MAX";
    else if (state == IdleCardStates::ADS) data.priceText = "FREE";
    else data.priceText = std::to_string(price);
    return data;
}

IdleCard::IdleCard() {
    // Never unset: raising it always finds a handler.
    TryBuyCardEvent.Subscribe([](IdleCard*) {});
}

bool IdleCard::TryBuyCard() {
    if (dynamicData.state != IdleCardStates::Unlocked && dynamicData.state != IdleCardStates::ADS) return false;
    // True means the click was passed on, not that a level was gained: a video may still have to
    // play.
    TryBuyCardEvent.Invoke(this);
    return true;
}

QV_REFLECT_ENUM(IdleCardStates)
    .Value("Unlocked", IdleCardStates::Unlocked)
    .Value("Locked", IdleCardStates::Locked)
    .Value("LockedMax", IdleCardStates::LockedMax)
    .Value("ADS", IdleCardStates::ADS);

} // namespace qv
