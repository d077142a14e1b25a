#pragma once
// The in-app store flow. Only what the settings read is here so far; the store flow completes
// it with the products, purchases and the store's initialisation.

#include <string>

#include "core/singletons/Singleton.h"
#include "platform/engine/Event.h"

namespace qv {

class InAppManager : public Singleton<InAppManager> {
public:
    static constexpr const char* DebugTag = "InAppManager: ";

    engine::Event<> OnPurchacesRestored;

    bool IsInitialized() const { return _isInitialized; }
    // Asks the store to restore earlier transactions once it is initialised; before that it
    // only says it cannot.
    void RestorePurchase();

private:
    bool _isInitialized = false;
};

} // namespace qv
