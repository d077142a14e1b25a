/*
 * Reads and flips the saved blood flag directly, so no second copy can drift from it, and
 * announces each flip through InvokeStateChange.
 */
#include "gameplay/screens/BloodSettingsExt.h"

#include "core/time/LocalStatisticsSaveData.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

bool BloodSettingsExt::State() const { return LocalStatisticsSaveData::BloodEnabled; }

void BloodSettingsExt::Action() {
    LocalStatisticsSaveData::BloodEnabled = !LocalStatisticsSaveData::BloodEnabled;
    InvokeStateChange();
}

QV_REFLECT_TYPE(BloodSettingsExt, CommonSettingsExtBase);

} // namespace qv
