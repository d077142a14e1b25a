#pragma once
// A fog configuration authored as its own asset, so several locations can share one.

#include "core/scene/FogConfiguration.h"
#include "platform/assets/Asset.h"

namespace qv {

class FogConfigurationConfig : public engine::ScriptableObject {
public:
    FogConfiguration Configuration() const { return _configuration; }

    // Editor data.
    FogConfiguration _configuration;
};

} // namespace qv
