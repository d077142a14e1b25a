#include "services/UserConsentManager.h"

#include "core/singletons/DelayManager.h"

namespace qv {

UserConsentManager* UserConsentManager::Instance() {
    static UserConsentManager instance;
    return &instance;
}

void UserConsentManager::StartFlow(std::function<void()> onFlowFinished) {
    if (!onFlowFinished) return;
    DelayManager::Instance()->ExecuteInOneFrame(std::move(onFlowFinished));
}

} // namespace qv
