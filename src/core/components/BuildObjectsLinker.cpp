/*
 * Registers the list as a reflected field so content can fill it.
 */
#include "core/components/BuildObjectsLinker.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(BuildObjectsLinker, engine::ScriptableObject).Field("_linked", &BuildObjectsLinker::_linked);

} // namespace qv
