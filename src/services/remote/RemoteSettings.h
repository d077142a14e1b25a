#pragma once
// Settings that live at an address: a configuration asset naming the address and the value to
// use when the text there is missing or unreadable. RemoteUtils::GetRemoteInfo reads them.
//
// A new kind derives from RemoteSettingsBase<T> with T a registered record and registers
// itself with its two fields (see LocationRemoteSettings).

#include <memory>
#include <string>

#include "core/math/MultiPlatformInfo.h"
#include "platform/assets/Asset.h"
#include "services/links/UrlConfig.h"

namespace qv {

template <typename T> class RemoteSettingsBase : public engine::ScriptableObject {
public:
    using Value = T;
    std::string Uri() const { return _uri ? _uri->Link() : std::string(); }
    const T& DefaultValue() const { return _defaultValue.Value(); }

    // Authored data.
    std::shared_ptr<UrlConfig> _uri;
    MultiPlatformInfo<T> _defaultValue;
};

// Where the player is, as a geo service answers.
struct GeoDataInfo {
    std::string country;
    std::string ToString() const { return "Country: " + country; }
};

class LocationRemoteSettings : public RemoteSettingsBase<GeoDataInfo> {};

} // namespace qv
