#pragma once
// The configuration asset of one currency: its start balance, icon, default reward and
// extensions. The three assets are told apart by their names ("Main", "Premium", "Keys").

#include <memory>
#include <vector>

#include "economy/ExtensionLookup.h"
#include "platform/assets/Asset.h"

namespace engine {
class Sprite;
}

namespace qv {

class ICurrencyReward;
class RewardSO;

// Base of the extensions a currency configuration may carry (authored as polymorphic records
// in its "_exts" list); a feature that needs more per-currency data derives from it.
class CurrencyDataExt {
public:
    virtual ~CurrencyDataExt() = default;
};

class CurrencyDataConfig : public engine::ScriptableObject {
public:
    float DefaultValue() const { return defaultValue; }
    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    // The default reward as a currency reward, or null when it is none.
    ICurrencyReward* CurrencyDefaultReward() const;

    // True with the first extension that is a T; false and null otherwise.
    template <typename T> bool TryGetExt(std::shared_ptr<T>& ext) const { return qv::TryGetExt(_exts, ext); }

    // Authored data.
    float defaultValue = 0;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<RewardSO> DefaultReward;
    std::vector<std::shared_ptr<CurrencyDataExt>> _exts;
};

} // namespace qv
