#pragma once
// A reward asset: grants something when collected, scaled by a multiplier, and carries what a
// display needs (type, text, icon).

#include <memory>
#include <string>

#include "platform/assets/Asset.h"

namespace engine {
class Sprite;
}

namespace qv {

class RewardSO : public engine::ScriptableObject {
public:
    virtual bool CanCollect() const = 0;
    virtual float RewardWeight() const = 0;
    virtual std::string RewardType() const = 0;
    virtual const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }
    virtual std::string Text() const = 0;
    virtual std::string Name() const { return Text(); }
    virtual std::string Id() const { return Text(); }
    virtual void Collect() = 0;
    virtual void UnCollect() = 0;
    virtual void Use() {}
    // Collects once at the given multiplier, then restores the previous one.
    virtual void CollectValue(double value);

    double RewardMultiplier = 1;

    // Authored data.
    std::shared_ptr<engine::Sprite> _sprite;
};

// Reward kinds by name.
struct RewardTypes {
    static constexpr const char* None = "None";
    static constexpr const char* CurrencyMain = "Main";
    static constexpr const char* Premium = "Premium";
    static constexpr const char* Skin = "Skin";
    static constexpr const char* Key = "Key";
    static constexpr const char* Chest = "Chest";
};

} // namespace qv
