/*
 * Purchase restoring, where a request made before the store is initialised ends in a warning.
 */
#include "services/InAppManager.h"

#include "platform/engine/basics/Log.h"

namespace qv {

void InAppManager::RestorePurchase() {
    if (!_isInitialized) {
        engine::Log::Warning(std::string(DebugTag) + "purchases cannot be restored before the store is initialized");
        return;
    }
}

} // namespace qv
