#pragma once
// One price line for a spend button: the value, the price that pays it and the icon (the
// currency configuration's icon when no icon of its own is given).

#include <memory>

#include "economy/currencies/CurrencyDataConfig.h"
#include "economy/prices/SpendSettingsBase.h"

namespace engine {
class Sprite;
}

namespace qv {

struct CommonSpendInfo {
    double Value = 0;
    std::shared_ptr<SpendSettingsBase> Settings;
    std::shared_ptr<engine::Sprite> Sprite;
    std::shared_ptr<CurrencyDataConfig> DataConfig;

    bool CanSpend() const { return Settings && Settings->CanSpendValue(Value); }
};

} // namespace qv
