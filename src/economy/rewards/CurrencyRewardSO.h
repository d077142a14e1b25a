/*
 * One template implements the whole reward and is tied to a currency by its handler type H; the
 * concrete classes add just that handler and their own reward type string. It supplies
 * CustomizableRewardSO with the handler and the amount, while panels reach the same object through
 * ICurrencyReward without knowing H. The additional amount is runtime state kept beside the
 * authored one and stays until it is set again.
 */
#pragma once
// A reward of an amount of one currency: collecting adds multiplier × amount + the additional
// amount to the currency's balance.

#include <memory>
#include <string>

#include "core/text/StringUtils.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/rewards/RewardSO.h"

namespace qv {

class ICurrencyHandler;

// A currency reward as displays and currency panels use it, whichever currency it grants.
class ICurrencyReward {
public:
    virtual ~ICurrencyReward() = default;
    virtual const std::shared_ptr<RewardUIElementBase>& UiElement() const = 0;
    virtual double Amount() const = 0;
    virtual double AdditionalAmount() const = 0;
    virtual void SetAdditionalAmount(double value) = 0;
    virtual std::string RewardType() const = 0;
    virtual double AmountToAdd() const = 0;
    virtual const std::shared_ptr<engine::Sprite>& Sprite() const = 0;
    virtual std::string Text() const = 0;
    virtual std::string Name() const = 0;
    virtual ICurrencyHandler* CurrencyHandler() const = 0;
    virtual void Collect() = 0;
    virtual void CollectValue(double value) = 0;
};

template <typename H>
class CurrencyRewardSO : public CustomizableRewardSO<H, double>, public IHasAmount, public ICurrencyReward {
public:
    H* Handler() const override { return H::Instance(); }
    double DataForAdd() const override { return AmountToAdd(); }

    bool CanCollect() const override { return true; }
    float RewardWeight() const override { return 0; }
    std::string RewardType() const override { return RewardTypes::None; }
    std::string Text() const override { return StringUtils::BigNumberToString(AmountToAdd(), _textAmountNumber, true); }
    std::string Name() const override { return _name; }
    // RewardSO and ICurrencyReward declare this member separately, so a single override serves
    // both. The call is qualified with RewardSO because an unqualified one would call this
    // override again without end; the same holds for Sprite, Collect and CollectValue below.
    const std::shared_ptr<RewardUIElementBase>& UiElement() const override { return RewardSO::UiElement(); }
    const std::shared_ptr<engine::Sprite>& Sprite() const override { return RewardSO::Sprite(); }
    void Collect() override { CustomizableRewardSO<H, double>::Collect(); }
    void CollectValue(double value) override { RewardSO::CollectValue(value); }

    double Amount() const override { return amountToAdd; }
    double AdditionalAmount() const override { return _additionalAmount; }
    void SetAdditionalAmount(double value) override { _additionalAmount = value; }
    // The multiplier scales the authored amount but not the additional one: an amount of 100 at
    // multiplier 2 with 50 additional gives 250, not 300. The explicit "this" is needed because
    // RewardMultiplier comes from a base class that depends on H.
    double AmountToAdd() const override { return this->RewardMultiplier * amountToAdd + _additionalAmount; }
    // Makes the reward grant newValue at the multiplier 1.
    void SetAmount(double newValue) { _additionalAmount = newValue - amountToAdd; }
    ICurrencyHandler* CurrencyHandler() const override { return H::Instance(); }
    // The authored amount as text, for logs.
    std::string ToString() const { return StringUtils::ToGeneralString(amountToAdd); }

    // Authored data.
    double amountToAdd = 1;
    int _textAmountNumber = 3;
    std::string _name;

private:
    // SetAdditionalAmount and SetAmount both write this field, so the later call replaces the
    // earlier one. It may be negative: SetAmount(80) on an authored 100 leaves -20 here.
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
