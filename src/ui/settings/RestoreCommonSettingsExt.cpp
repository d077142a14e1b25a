/*
 * Passes a tap to the store; without a store instance nothing happens, and OnStateChanged is not
 * raised here.
 */
#include "ui/settings/RestoreCommonSettingsExt.h"

#include "platform/reflect/TypeBuilder.h"
#include "services/store/InAppManager.h"

namespace qv {

void RestoreCommonSettingsExt::Action() {
    if (InAppManager* store = InAppManager::Instance()) store->RestorePurchase();
}

QV_REFLECT_TYPE(RestoreCommonSettingsExt, CommonSettingsExtBase);

} // namespace qv
