/*
 * Registers the default haptics switch with reflection under its member name.
 */
#include "services/haptics/TapticConfig.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(TapticConfig, engine::ScriptableObject)
    .Field("IsDefaultEnabled", &TapticConfig::IsDefaultEnabled);

} // namespace qv
