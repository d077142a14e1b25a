#pragma once
// The consent module's manager, its own class-wide instance. Start-up runs its flow and waits
// until every step of the flow has run; the consent steps and their window join it with the
// monetisation services, until then the flow has no step and finishes on the next frame.

#include <functional>
#include <memory>

namespace qv {

class UserConsentManager {
public:
    static UserConsentManager* Instance();
    // Starts the flow without waiting; onFlowFinished is called once, when the flow has run.
    void StartFlow(std::function<void()> onFlowFinished);
    // The stored GDPR acceptance (settings key "cons" above 0); the ad network gets it at start.
    static bool GdprConsent();
};

} // namespace qv
