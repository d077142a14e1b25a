/*
 * Exposes the throttle record's key and lock time to reflection by name.
 */
#include "core/singletons/MulticallInfo.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(MulticallInfo)
    .Field("Key", &MulticallInfo::Key)
    .Field("LockTime", &MulticallInfo::LockTime);

} // namespace qv
