// The file form of the named per-platform kinds; other MultiPlatformInfo<T> read through the
// codec in the header.
#include "core/math/MultiPlatformInfo.h"

#include "platform/reflect/TypeBuilder.h"

QV_REFLECT_RECORD(qv::MultiPlatformBoolInfo)
    .Field("_android", &qv::MultiPlatformBoolInfo::_android)
    .Field("_ios", &qv::MultiPlatformBoolInfo::_ios);
QV_REFLECT_RECORD(qv::MultiPlatformFloatInfo)
    .Field("_android", &qv::MultiPlatformFloatInfo::_android)
    .Field("_ios", &qv::MultiPlatformFloatInfo::_ios);
QV_REFLECT_RECORD(qv::MultiPlatformIntInfo)
    .Field("_android", &qv::MultiPlatformIntInfo::_android)
    .Field("_ios", &qv::MultiPlatformIntInfo::_ios);
QV_REFLECT_RECORD(qv::MultiPlatformStringInfo)
    .Field("_android", &qv::MultiPlatformStringInfo::_android)
    .Field("_ios", &qv::MultiPlatformStringInfo::_ios);
