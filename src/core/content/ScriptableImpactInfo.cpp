/*
 * Registers ScriptableImpactInfo for reflection during static initialisation, through a struct the
 * class befriends because the field it exposes, _impactInfo, is private.
 */
#include "core/content/ScriptableImpactInfo.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

struct ScriptableImpactInfoReflection {
    static engine::TypeRegistration Register() {
        return engine::TypeBuilder<ScriptableImpactInfo, engine::ScriptableObject>().Field(
            "_impactInfo", &ScriptableImpactInfo::_impactInfo);
    }
};

namespace {
[[maybe_unused]] const engine::TypeRegistration registration = ScriptableImpactInfoReflection::Register();
}

} // namespace qv
