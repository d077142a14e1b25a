#pragma once
// The game's level manager: puts the game into Menu once a level has been built, and holds the
// debug switch that doors and locks read.

#include "levels/CommonLevelsManager.h"

namespace qv {

class LevelsManager : public CommonLevelsManager {
public:
    engine::Task<void> CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request) override;

    // Every key-card door and every lock opens at once when set.
    bool IsDebug() const { return _isDebug; }

    // Editor data.
    bool _isDebug = false;
};

} // namespace qv
