#pragma once
// Rate-us. Start-up creates it at its place in the service order; the rate-us flow joins it with the monetisation services.

#include "core/singletons/Singleton.h"

namespace qv {

class RateManager : public Singleton<RateManager> {
public:
    // Shows the rate-us popup when its rules allow; the rules and the popup join with the
    // rate-us flow, so until then it shows nothing.
    void TryShowRatePopup() {}
};

} // namespace qv
