/*
 * Passes the settings entry's action to RateManager with force set; when there is no manager,
 * nothing happens.
 */
#include "services/rate/RateCommonSettingsExt.h"

#include "platform/reflect/TypeBuilder.h"
#include "services/rate/RateManager.h"

namespace qv {

void RateCommonSettingsExt::Action() {
    if (RateManager* rate = RateManager::Instance()) rate->TryRateApp(true);
}

QV_REFLECT_TYPE(RateCommonSettingsExt, CommonSettingsExtBase);

} // namespace qv
