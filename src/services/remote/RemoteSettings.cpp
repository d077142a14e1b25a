/*
 * Registers the location settings and their value record, so the reader can fill their fields by
 * name.
 */
#include "services/remote/RemoteSettings.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(GeoDataInfo).Field("country", &GeoDataInfo::country);
QV_REFLECT_TYPE(LocationRemoteSettings, engine::ScriptableObject)
    .Field("_uri", &LocationRemoteSettings::_uri)
    .Field("_defaultValue", &LocationRemoteSettings::_defaultValue);

} // namespace qv
