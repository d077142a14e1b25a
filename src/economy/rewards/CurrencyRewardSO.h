#pragma once
// A reward of an amount of one currency: collecting adds multiplier × amount + the additional
// amount to the currency's balance.

#include <string>

#include "core/text/StringUtils.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/rewards/RewardSO.h"

namespace qv {

class ICurrencyHandler;

class ICurrencyReward {
public:
    virtual ~ICurrencyReward() = default;
    virtual double Amount() const = 0;
    virtual double AdditionalAmount() const = 0;
    virtual void SetAdditionalAmount(double value) = 0;
    virtual std::string RewardType() const = 0;
    virtual double AmountToAdd() const = 0;
    virtual ICurrencyHandler* CurrencyHandler() const = 0;
    virtual void Collect() = 0;
    virtual void CollectValue(double value) = 0;
};

template <typename H> class CurrencyRewardSO : public RewardSO, public ICurrencyReward {
public:
    bool CanCollect() const override { return true; }
    float RewardWeight() const override { return 0; }
    std::string RewardType() const override { return RewardTypes::None; }
    std::string Text() const override { return StringUtils::BigNumberToString(AmountToAdd(), _textAmountNumber, true); }
    std::string Name() const override { return _name; }
    void Collect() override {
        if (H* handler = H::Instance()) handler->AddResource(AmountToAdd());
    }
    void UnCollect() override {
        if (H* handler = H::Instance()) handler->RemoveResource(AmountToAdd());
    }
    void CollectValue(double value) override { RewardSO::CollectValue(value); }

    double Amount() const override { return amountToAdd; }
    double AdditionalAmount() const override { return _additionalAmount; }
    void SetAdditionalAmount(double value) override { _additionalAmount = value; }
    double AmountToAdd() const override { return RewardMultiplier * amountToAdd + _additionalAmount; }
    void SetAmount(double newValue) { _additionalAmount = newValue - amountToAdd; }
    ICurrencyHandler* CurrencyHandler() const override { return H::Instance(); }

    // Authored data.
    double amountToAdd = 1;
    int _textAmountNumber = 3;
    std::string _name;

private:
    double _additionalAmount = 0;
};

class MainCurrencyRewardSO : public CurrencyRewardSO<MainMoneyHandler> {
public:
    std::string RewardType() const override { return RewardTypes::CurrencyMain; }
};

class PremiumCurrencyRewardSO : public CurrencyRewardSO<PremiumMoneyHandler> {
public:
    std::string RewardType() const override { return RewardTypes::Premium; }
};

class KeysCurrencyReward : public CurrencyRewardSO<KeysCurrencyHandler> {
public:
    std::string RewardType() const override { return RewardTypes::Key; }
};

} // namespace qv
