/*
 * Registers the fog fields with reflection by name, so a fog configuration can be described as
 * data; there is no other behavior here.
 */
#include "core/scene/FogConfiguration.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(FogConfiguration)
    .Field("IsFog", &FogConfiguration::IsFog)
    .Field("Color", &FogConfiguration::Color)
    .Field("Mode", &FogConfiguration::Mode)
    .Field("Density", &FogConfiguration::Density)
    .Field("Start", &FogConfiguration::Start)
    .Field("End", &FogConfiguration::End);

} // namespace qv
