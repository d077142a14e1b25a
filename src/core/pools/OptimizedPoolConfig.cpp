/*
 * Finds a target type's entry by scanning the list in order, and registers the entry and the list
 * with reflection under their field names.
 */
#include "core/pools/OptimizedPoolConfig.h"

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

const OptimizedPoolConfigData* OptimizedPoolConfig::DataForType(OptimizedPoolTargetType type) const {
    // Bound by reference because the element's address is handed out; the pointer holds only until
    // _datas changes.
    for (const auto& data : _datas)
        if (data.Type == type) return &data;
    return nullptr;
}

QV_REFLECT_RECORD(OptimizedPoolConfigData)
    .Field("Type", &OptimizedPoolConfigData::Type)
    .Field("DefaultTransform", &OptimizedPoolConfigData::DefaultTransform)
    .Field("ReturnCoordinates", &OptimizedPoolConfigData::ReturnCoordinates);
QV_REFLECT_RECORD(OptimizedPoolConfig).Field("_datas", &OptimizedPoolConfig::_datas);

} // namespace qv
