#include "economy/currencies/CurrencyHandlers.h"

#include "save/QuorvalenSave.h"

namespace qv {

namespace {

// The loaded save object; without one the currency still works for this run, unsaved.
template <typename D> CurrencyHandlerSaveData* LoadedOr(D& unsaved, const char* currency) {
    if (auto* data = QuorvalenSave::Instance()->GetData<D>()) return data;
    engine::Log::Error(std::string(currency) + ": the save store has no " + engine::SimpleTypeName<D>() +
                       "; the balance is not saved");
    return &unsaved;
}

} // namespace

CurrencyHandlerSaveData* MainMoneyHandler::SaveDataImpl() { return LoadedOr(_unsavedData, "MainMoneyHandler"); }
CurrencyHandlerSaveData* PremiumMoneyHandler::SaveDataImpl() { return LoadedOr(_unsavedData, "PremiumMoneyHandler"); }
CurrencyHandlerSaveData* KeysCurrencyHandler::SaveDataImpl() { return LoadedOr(_unsavedData, "KeysCurrencyHandler"); }

} // namespace qv
