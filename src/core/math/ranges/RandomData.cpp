// The file form of the weighted-pick entries; lists of them (RandomData<T>) read through the
// codec in the header.
#include "core/math/ranges/RandomData.h"

#include "platform/reflect/TypeBuilder.h"

QV_REFLECT_RECORD(qv::RandomDataInfo)
    .Field("Chance", &qv::RandomDataInfo::Chance)
    .Field("ChancePercent", &qv::RandomDataInfo::ChancePercent);
