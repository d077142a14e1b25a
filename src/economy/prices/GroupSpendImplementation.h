#pragma once
// The payer of a group of prices paid together for one value. It can pay when every part can.
// Paying pays the parts that are not currencies first (a video), one after the other, and the
// currencies only once all of those have paid, so a refused video costs no coins; any failure
// answers false, and currencies already taken by the group are given back. An empty group pays
// at once. It re-raises OnSpendImplRefresh whenever any part's payer raises it.

#include <memory>
#include <vector>

#include "economy/currencies/ICurrencyHandler.h"

namespace qv {

class SpendSettingsBase;

class GroupSpendImplementation : public ISpendImplementation {
public:
    // Subscribes to the parts' payers; make it through std::make_shared.
    static std::shared_ptr<GroupSpendImplementation> Create(std::vector<std::shared_ptr<SpendSettingsBase>> settings);

    bool CanSpendValue(double value) const override;
    void TrySpendValue(std::function<void(bool)> callback, double value) override;

    const std::vector<std::shared_ptr<SpendSettingsBase>>& Settings() const { return _settings; }

    explicit GroupSpendImplementation(std::vector<std::shared_ptr<SpendSettingsBase>> settings);

private:
    std::vector<std::shared_ptr<SpendSettingsBase>> _settings;
};

} // namespace qv
