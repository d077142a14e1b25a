#include "core/MulticallInfo.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Throttle records are authored inside impacts and other feedback records in content.
QV_REFLECT_RECORD(MulticallInfo)
    .Field("Key", &MulticallInfo::Key)
    .Field("LockTime", &MulticallInfo::LockTime);

} // namespace qv
