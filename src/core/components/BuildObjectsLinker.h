#pragma once
// A configuration asset whose only job is to reference objects so that the content pack keeps
// them; nothing reads it while the game runs.

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"

namespace qv {

class BuildObjectsLinker : public engine::ScriptableObject {
public:
    std::vector<std::shared_ptr<engine::Object>> _linked;
};

} // namespace qv
