#pragma once
// A price made of other prices, all paid for the same value (see GroupSpendImplementation).

#include <memory>
#include <vector>

#include "economy/prices/GroupSpendImplementation.h"
#include "economy/prices/SpendSettingsBase.h"

namespace qv {

class GroupSpendValueSettings : public SpendSettingsBase {
public:
    // Made over the parts on first use and kept.
    ISpendImplementation* DefaultImplementation() override;

    // Authored data.
    std::vector<std::shared_ptr<SpendSettingsBase>> _spends;

private:
    std::shared_ptr<GroupSpendImplementation> _implementation;
};

} // namespace qv
