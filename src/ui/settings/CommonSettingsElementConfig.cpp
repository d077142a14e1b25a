/*
 * Registers the entry configuration for reflection, with its behaviour object as field.
 */
#include "ui/settings/CommonSettingsElementConfig.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(CommonSettingsElementConfig, engine::ScriptableObject).Field("_ext", &CommonSettingsElementConfig::_ext);

} // namespace qv
