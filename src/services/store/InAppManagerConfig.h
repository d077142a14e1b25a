#pragma once
// The store flow's configuration (Configs/InAppManagerConfig): the products on sale, in order,
// and whether the flow logs its steps.

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"

namespace qv {

class InAppInfo;

class InAppManagerConfig : public engine::ScriptableObject {
public:
    const std::vector<std::shared_ptr<InAppInfo>>& Inapps() const { return _inapps; }

    // Authored data.
    bool IsDebugLog = false;
    std::vector<std::shared_ptr<InAppInfo>> _inapps;
};

} // namespace qv
