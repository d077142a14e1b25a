/*
 * Registers the config's log flag and product list with reflection under the names given here.
 */
#include "services/store/InAppManagerConfig.h"

#include "platform/reflect/TypeBuilder.h"
#include "services/store/InAppInfo.h"

namespace qv {

QV_REFLECT_TYPE(InAppManagerConfig, engine::ScriptableObject)
    .Field("IsDebugLog", &InAppManagerConfig::IsDebugLog)
    .Field("_inapps", &InAppManagerConfig::_inapps);

} // namespace qv
