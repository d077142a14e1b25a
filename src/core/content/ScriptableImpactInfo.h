#pragma once
// An impact feedback record kept in a configuration asset, so several objects share one.

#include "core/content/GameImpactInfo.h"
#include "platform/assets/Asset.h"

namespace qv {

class ScriptableImpactInfo : public engine::ScriptableObject {
public:
    void Impact() const { _impactInfo.Impact(); }
    const GameImpactInfo& ImpactInfo() const { return _impactInfo; }
    GameImpactInfo& ImpactInfo() { return _impactInfo; }

private:
    friend struct ScriptableImpactInfoReflection;
    GameImpactInfo _impactInfo;
};

} // namespace qv
