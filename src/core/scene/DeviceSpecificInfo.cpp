#include "core/scene/DeviceSpecificInfo.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

// The pipeline is an engine object that content files cannot name yet, so it is set in code.
QV_REFLECT_RECORD(DeviceSpecificInfo)
    .Field("QualityName", &DeviceSpecificInfo::QualityName)
    .Field("ShouldConsiderWeak", &DeviceSpecificInfo::ShouldConsiderWeak)
    .Field("MaxSystemMemory", &DeviceSpecificInfo::MaxSystemMemory);

} // namespace qv
