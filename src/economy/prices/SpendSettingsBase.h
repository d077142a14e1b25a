#pragma once
// A price: a configuration asset naming a value and the payer that pays it (a currency, a
// rewarded video, a group of prices). Callers ask it whether a value can be paid and ask it to
// pay; it forwards to its payer, hands the answer to the caller, and then runs its own
// reaction (an analytics event on success, a toast on failure for the main currency).
//
//   if (price->CanSpendValue(cost)) price->TrySpendValue([](bool paid) { ... }, cost);
//
// A new kind of price derives from SpendSettingsBase, returns its payer from
// DefaultImplementation (anything implementing ISpendImplementation) and registers itself for
// reflection with SpendSettingsBase as its base. Prices are shared assets: nothing a caller
// needs for itself alone (a section's multiplier) should be written on one; pass it to
// SpendValueAt instead.

#include <functional>
#include <string>

#include "economy/currencies/ICurrencyHandler.h"
#include "platform/assets/Asset.h"

namespace qv {

class SpendSettingsBase : public engine::ScriptableObject {
public:
    // The price at the asset's own multiplier.
    virtual double SpendValue() const { return SpendValueAt(SpendOffsetMultiplier); }
    // The price for a caller's multiplier; only the growing price depends on it, the other kinds
    // cost their authored value.
    virtual double SpendValueAt(float offsetMultiplier) const;
    // The payer of this kind of price.
    virtual ISpendImplementation* DefaultImplementation() = 0;
    // The value as the price's text (big-number form, whole numbers).
    virtual std::string GetText(double spendValue) const;
    // Pays the value: the caller's callback gets the payer's answer, then the price reacts.
    virtual void TrySpendValue(std::function<void(bool)> callback, double value);
    virtual void FailSpend() {}
    // Sends the success event, when one is named, to the custom-event analytics services.
    virtual void SuccessSpend();

    // The payer. The currencies and the video are the process's own services and are asked
    // for each time; a kind that makes a payer of its own (the group) keeps it.
    ISpendImplementation* Implementation() { return DefaultImplementation(); }
    bool CanSpendValue(double value);
    void TrySpend(std::function<void(bool)> callback) { TrySpendValue(std::move(callback), SpendValue()); }
    bool CanSpend() { return CanSpendValue(SpendValue()); }
    std::string Text() const { return GetText(SpendValue()); }

    // Not authored; 1 until a caller sets it (see SpendValueAt).
    float SpendOffsetMultiplier = 1;

    // Authored data.
    int _amountNumbers = 3;
    std::string _successSpendEventName;
    // The price of every kind but the growing one.
    double _spendValue = 0;
};

} // namespace qv
