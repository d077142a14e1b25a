#pragma once
// The in-app store flow. Start-up creates it after the advertising network and asks it to
// initialise purchasing; the settings read its state and ask it to restore. The store flow
// itself completes it with the products and purchases.

#include <string>

#include "core/singletons/Singleton.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class InAppManager : public Singleton<InAppManager> {
public:
    static constexpr const char* DebugTag = "InAppManager: ";

    engine::Event<> OnPurchacesRestored;

    // Returns at once; nobody waits for the store.
    void InitializePurchasing() { _purchasingRequested = true; }
    bool PurchasingRequested() const { return _purchasingRequested; }
    bool IsInitialized() const { return _isInitialized; }
    // Asks the store to restore earlier transactions once it is initialised; before that it
    // only says it cannot.
    void RestorePurchase();

private:
    bool _isInitialized = false;
    bool _purchasingRequested = false;
};

} // namespace qv
