/*
 * Registers the currency asset's authored fields under their data names and narrows its default
 * reward to the currency interface.
 */
#include "economy/currencies/CurrencyDataConfig.h"

#include "economy/rewards/CurrencyRewardSO.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

// A failed cast and an unset DefaultReward both give null, so callers check one result.
ICurrencyReward* CurrencyDataConfig::CurrencyDefaultReward() const {
    return dynamic_cast<ICurrencyReward*>(DefaultReward.get());
}

QV_REFLECT_RECORD(CurrencyDataExt);
QV_REFLECT_TYPE(CurrencyDataConfig, engine::ScriptableObject)
    .Field("defaultValue", &CurrencyDataConfig::defaultValue)
    .Field("sprite", &CurrencyDataConfig::sprite)
    .Field("DefaultReward", &CurrencyDataConfig::DefaultReward)
    .Field("_exts", &CurrencyDataConfig::_exts);

} // namespace qv
