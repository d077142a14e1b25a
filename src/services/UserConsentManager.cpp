/*
 * Holds the one consent manager, hands the end of its flow to DelayManager instead of calling back
 * directly, and reads consent from the settings store.
 */
#include "services/UserConsentManager.h"

#include "platform/storage/SettingsStore.h"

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

bool UserConsentManager::GdprConsent() { return engine::SettingsStore::GetInt("cons", 0) > 0; }

} // namespace qv
