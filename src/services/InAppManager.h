#pragma once
// The in-app store flow. Start-up creates it after the advertising network and asks it to
// initialise purchasing; the store flow itself joins it with the monetisation services.

#include "core/singletons/Singleton.h"

namespace qv {

class InAppManager : public Singleton<InAppManager> {
public:
    // Returns at once; nobody waits for the store.
    void InitializePurchasing() { _purchasingRequested = true; }
    bool PurchasingRequested() const { return _purchasingRequested; }

private:
    bool _purchasingRequested = false;
};

} // namespace qv
