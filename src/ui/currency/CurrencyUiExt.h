#pragma once
// Extensions of a currency panel that react to the shown balance.

#include "platform/engine/objects/Object.h"

namespace qv {

class SwitchableUiElementBase;

class CurrencyUiExt {
public:
    virtual ~CurrencyUiExt() = default;
    virtual void Show() {}
    virtual void Hide() {}
    virtual void ApplyNewBalance(double) {}
    virtual void OnValidate() {}
};

// Switches an element on while the balance is strictly above a minimum.
class ZeroSwitchCurrencyUiExt : public CurrencyUiExt {
public:
    void ApplyNewBalance(double balance) override;

    double _minValue = 1;
    engine::Ref<SwitchableUiElementBase> _hasBalanceSwitch;
};

} // namespace qv
