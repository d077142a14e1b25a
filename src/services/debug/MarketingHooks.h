#pragma once
// Commands of other services that the debug panel offers, registered by those services in
// development builds (so the panel needs none of their headers): each a function object, or
// none while no service has registered it.

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <functional>

namespace qv {

class MarketingHooks {
public:
    // Forgets the stored consent answers so the consent steps run again at the next start.
    static void SetConsentReset(std::function<void()> reset) { ConsentReset() = std::move(reset); }
    static bool HasConsentReset() { return static_cast<bool>(ConsentReset()); }
    // False (and a warning) while no service has registered the command.
    static bool ResetConsent();

private:
    static std::function<void()>& ConsentReset() {
        static std::function<void()> reset;
        return reset;
    }
};

} // namespace qv

#endif
