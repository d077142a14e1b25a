#pragma once
// A configuration asset that contributes initialize entities to an entry point.

#include <memory>
#include <vector>

#include "startup/GameInitializeEntityBase.h"

namespace qv::GameLoading {

class GameInitializeSettings : public engine::ScriptableObject {
public:
    std::vector<std::shared_ptr<GameInitializeEntityBase>> InitializeEntities;
};

} // namespace qv::GameLoading
