#include "ui/widgets/ElementsCreator.h"

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration KeysRow::reflection = engine::TypeBuilder<KeysRow, engine::Behaviour>()
                                                         .Field("_elementTemplate", &KeysRow::_elementTemplate)
                                                         .Field("_createRoot", &KeysRow::_createRoot)
                                                         .Field("_baseCount", &KeysRow::_baseCount);

} // namespace qv
