#pragma once
// A currency: a plain singleton keeping its balance in its own save class. Every change goes
// through ChangeBalance and is reported by one balance event (new and previously reported
// balance) unless refreshing is switched off, which lets a reward be added at once while the
// displays keep the old number until the flying coins arrive.

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/singletons/Singleton.h"
#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyDataConfig.h"
#include "economy/currencies/CurrencyHandlerSaveData.h"
#include "economy/currencies/ICurrencyHandler.h"
#include "economy/rewards/RewardSO.h"
#include "platform/engine/basics/Log.h"

namespace qv {

template <typename H> class ResourceSingleton : public Singleton<H> {};

template <typename U, typename A> class ResourceHandler : public ResourceSingleton<U> {
public:
    virtual void AddResource(A addData) = 0;
    virtual void RemoveResource(A removeData) = 0;
};

// What a currency may be asked to spend: a finite amount of at least 0.
inline bool IsSpendableAmount(double value) { return std::isfinite(value) && value >= 0; }

template <typename U>
class CurrencyHandler : public ResourceHandler<U, double>, public ISpendImplementation, public ICurrencyHandler {
public:
    void Initialize() override {
        const std::string key = DataConfigKey();
        _currencyData = ConfigLookup::Get<CurrencyDataConfig>(key);
        if (!_currencyData)
            engine::Log::Error("Config not found CurrencyDataConfig for the currency \"" + key +
                               "\"; it starts from 0");
        _saveData = SaveDataImpl();
        if (_saveData->Balance < 0) _saveData->Balance = _currencyData ? static_cast<double>(_currencyData->defaultValue) : 0.0;
        _oldBalance = Balance();
        ResourceHandler<U, double>::Initialize();
        _canRefreshBalance = true;
    }

    double Balance() const override { return _saveData ? _saveData->Balance : 0.0; }
    const std::shared_ptr<CurrencyDataConfig>& CurrencyData() const override { return _currencyData; }

    void AddResource(double value) override { ChangeBalance(Balance() + value); }
    void RemoveResource(double value) override { ChangeBalance(Balance() - value); }
    void SetResource(double value) { ChangeBalance(value); }

    // A negative or non-finite amount is refused: spending -50 would add 50.
    bool TrySpend(double amount) {
        if (!IsEnoughCurrency(amount)) return false;
        RemoveResource(amount);
        return true;
    }
    bool IsEnoughCurrency(double value) const { return IsSpendableAmount(value) && value <= Balance(); }
    bool CanSpendValue(double value) const override { return IsEnoughCurrency(value); }
    void TrySpendValue(std::function<void(bool)> callback, double value) override {
        const bool spent = TrySpend(value);
        if (callback) callback(spent);
    }

    void RefreshBalance() override {
        if (!_canRefreshBalance) return;
        const double old = _oldBalance;
        const double now = Balance();
        _oldBalance = now;
        UpdateBalance.Invoke(CurrencyUpdateData{now, old});
        OnSpendImplRefresh.Invoke();
    }
    void RememberBalance() override { _oldBalance = Balance(); }
    void CollectWithoutUpdateBalance(RewardSO& reward) override {
        _canRefreshBalance = false;
        reward.Collect();
        _canRefreshBalance = true;
    }
    void CollectWithoutUpdateBalance(double value) override {
        _canRefreshBalance = false;
        AddResource(value);
        _canRefreshBalance = true;
    }
    void EnableBalanceRefresh() override {
        _canRefreshBalance = true;
        RefreshBalance();
    }
    void SwitchBalanceRefresh(bool canRefresh, bool withRefresh) override {
        _canRefreshBalance = canRefresh;
        if (canRefresh && withRefresh) RefreshBalance();
    }

protected:
    virtual CurrencyHandlerSaveData* SaveDataImpl() = 0;
    virtual std::string DataConfigKey() const = 0;
    virtual void ChangeBalance(double newValue) {
        _saveData->Balance = newValue;
        RefreshBalance();
    }

private:
    std::shared_ptr<CurrencyDataConfig> _currencyData;
    CurrencyHandlerSaveData* _saveData = nullptr;
    bool _canRefreshBalance = true;
    double _oldBalance = 0;
};

} // namespace qv
