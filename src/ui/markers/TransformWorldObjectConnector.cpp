/*
 * Registers the connector's _level and _type fields for reflection; the class adds no behaviour of
 * its own to the WorldObjectConnectorBase template.
 */
#include "ui/markers/TransformWorldObjectConnector.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration TransformWorldObjectConnector::reflection =
    engine::TypeBuilder<TransformWorldObjectConnector, engine::Behaviour>()
        .Field("_level", &TransformWorldObjectConnector::_level)
        .Field("_type", &TransformWorldObjectConnector::_type);

} // namespace qv
