#pragma once
// A currency as its users see it (balance, change event, refresh switch), and a payer that
// prices can charge.

#include <functional>
#include <memory>

#include "economy/currencies/CurrencyUpdateData.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class CurrencyDataConfig;
class RewardSO;

class ISpendImplementation {
public:
    virtual ~ISpendImplementation() = default;
    // Raised when what this payer can pay may have changed.
    engine::Event<> OnSpendImplRefresh;
    virtual bool CanSpendValue(double value) const = 0;
    virtual void TrySpendValue(std::function<void(bool)> callback, double value) = 0;
};

class ICurrencyHandler {
public:
    virtual ~ICurrencyHandler() = default;
    engine::Event<CurrencyUpdateData> UpdateBalance;

    virtual double Balance() const = 0;
    virtual const std::shared_ptr<CurrencyDataConfig>& CurrencyData() const = 0;
    virtual void AddResource(double value) = 0;
    virtual void CollectWithoutUpdateBalance(RewardSO& reward) = 0;
    virtual void CollectWithoutUpdateBalance(double value) = 0;
    virtual void EnableBalanceRefresh() = 0;
    virtual void RememberBalance() = 0;
    virtual void SwitchBalanceRefresh(bool canRefresh, bool withRefresh) = 0;
    virtual void RemoveResource(double value) = 0;
    virtual void RefreshBalance() = 0;
};

} // namespace qv
