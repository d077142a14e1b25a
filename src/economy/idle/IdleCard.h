#pragma once
// One upgrade card of the idle controller: what never changes while the game runs (its type,
// icons, texts, slot and effects, from the card's configuration) and what every refresh
// recomputes (state, level, price). A click asks the card to be bought; the controller, which
// listens to TryBuyCardEvent, decides how.

#include <memory>
#include <string>

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

namespace qv {

struct IdleTypes {
    static constexpr const char* IdleMoneys = "Moneys";
    static constexpr const char* Force = "Force";
    static constexpr const char* Speed = "Speed";
    static constexpr const char* Stealth = "Stealth";
};

enum class IdleCardStates { Unlocked = 0, Locked = 1, LockedMax = 2, ADS = 3 };

struct IdleCardStaticData {
    std::string type;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> disabledIcon;
    std::string headerText;
    std::string levelText;
    int index = 0;
    engine::Ref<engine::ParticleSystem> effectUpgradeUi;
    engine::Ref<engine::ParticleSystem> effectUpgradeIngame;
};

struct IdleCardUpdateData {
    IdleCardStates state = IdleCardStates::Locked;
    int levelValue = 0;
    std::string priceText;
};

struct IdleCardDynamicData {
    IdleCardStates state = IdleCardStates::Locked;
    int level = 0;
    int price = 0;

    void Set(IdleCardStates newState, int newLevel, int newPrice) {
        state = newState;
        level = newLevel;
        price = newPrice;
    }
    // The level shown counts from 1; the price reads "MAX" at the top and "FREE" for a video.
    IdleCardUpdateData GetUpdateData() const;
};

class IdleCard {
public:
    IdleCard();
    // Raised with the card by a click on a card that can be bought or won for a video.
    engine::Event<IdleCard*> TryBuyCardEvent;
    IdleCardStaticData staticData;
    IdleCardDynamicData dynamicData;

    // True (and TryBuyCardEvent raised) for an Unlocked or ADS card; a locked card does nothing.
    bool TryBuyCard();
};

} // namespace qv
