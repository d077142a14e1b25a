/*
 * Forwards questions and payments to whatever payer the derived price returns. A payment's answer
 * goes through one wrapper, which tells the caller first and then runs SuccessSpend or FailSpend.
 */
#include "economy/prices/SpendSettingsBase.h"

#include "core/text/StringUtils.h"
#include "platform/engine/objects/Object.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/analytics/AnalyticsManager.h"

namespace qv {

double SpendSettingsBase::SpendValueAt(float) const { return _spendValue; }

std::string SpendSettingsBase::GetText(double spendValue) const {
    return StringUtils::BigNumberToString(spendValue, _amountNumbers, true);
}

bool SpendSettingsBase::CanSpendValue(double value) {
    ISpendImplementation* payer = Implementation();
    // A price without a payer cannot be paid.
    return payer && payer->CanSpendValue(value);
}

void SpendSettingsBase::TrySpendValue(std::function<void(bool)> callback, double value) {
    ISpendImplementation* payer = Implementation();
    // A video answers later: the price may be gone by then, and then only the caller hears.
    engine::Ref<SpendSettingsBase> self(this);
    auto combined = [self, callback = std::move(callback)](bool isSuccess) {
        if (callback) callback(isSuccess);
        // Tested after the callback, which may itself destroy the price.
        if (!self) return;
        if (isSuccess)
            self->SuccessSpend();
        else
            self->FailSpend();
    };
    if (!payer) {
        // A missing payer takes the same path as a refusal, so the caller still gets an answer and
        // FailSpend still runs.
        combined(false);
        return;
    }
    payer->TrySpendValue(std::move(combined), value);
}

void SpendSettingsBase::SuccessSpend() {
    if (_successSpendEventName.empty()) return;
    AnalyticsManager::Instance()->SendEvent(_successSpendEventName, nullptr, AnalyticsType::CustomEvents);
}

QV_REFLECT_TYPE(SpendSettingsBase, engine::ScriptableObject)
    .Field("_amountNumbers", &SpendSettingsBase::_amountNumbers)
    .Field("_successSpendEventName", &SpendSettingsBase::_successSpendEventName)
    .Field("_spendValue", &SpendSettingsBase::_spendValue);

} // namespace qv
