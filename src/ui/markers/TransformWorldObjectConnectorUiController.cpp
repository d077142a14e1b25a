/*
 * Describes the controller to the reflection system as an engine::Behaviour, with the fields that
 * hold its rectangles, type, element template and sibling order. Each field is registered under
 * its quoted name, so data that refers to a field by name depends on that spelling.
 */
#include "ui/markers/TransformWorldObjectConnectorUiController.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration TransformWorldObjectConnectorUiController::reflection =
    engine::TypeBuilder<TransformWorldObjectConnectorUiController, engine::Behaviour>()
        .Field("_rootRect", &TransformWorldObjectConnectorUiController::_rootRect)
        .Field("_type", &TransformWorldObjectConnectorUiController::_type)
        .Field("_elementTemplate", &TransformWorldObjectConnectorUiController::_elementTemplate)
        .Field("_targetsRoot", &TransformWorldObjectConnectorUiController::_targetsRoot)
        .Field("_isInstantiateAsFirstSibling", &TransformWorldObjectConnectorUiController::_isInstantiateAsFirstSibling);

} // namespace qv
