/*
 * Reads the state from the saved haptics data but flips it through the manager, so State needs no
 * manager instance.
 */
#include "ui/settings/TapticCommonSettingsExt.h"

#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"
#include "services/haptics/TapticManagerSaveData.h"

namespace qv {

bool TapticCommonSettingsExt::State() const { return TapticManagerSaveData::IsEnabled; }

void TapticCommonSettingsExt::Action() {
    if (TapticManager* taptic = TapticManager::Instance()) taptic->SwitchTapticAvailability();
    // Raised even without a manager; listeners then get the unchanged saved value.
    OnStateChanged.Invoke(State());
}

QV_REFLECT_TYPE(TapticCommonSettingsExt, CommonSettingsExtBase);

} // namespace qv
