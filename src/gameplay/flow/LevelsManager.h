#pragma once
// The game's level manager: puts the game into Menu once a level has been built.

#include "levels/CommonLevelsManager.h"

namespace qv {

class LevelsManager : public CommonLevelsManager {
public:
    engine::Task<void> CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request) override;
};

} // namespace qv
