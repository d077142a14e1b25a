/*
 * Registers the fog asset type and its single field with reflection.
 */
#include "core/scene/FogConfigurationConfig.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(FogConfigurationConfig, engine::ScriptableObject)
    .Field("_configuration", &FogConfigurationConfig::_configuration);

} // namespace qv
