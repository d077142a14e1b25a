/*
 * Judges the start from the current level's state, asking for the levels manager only when one
 * exists.
 */
#include "gameplay/common/LevelStart.h"

#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"

namespace qv {

bool HasCurrentLevelStarted() {
    if (!CommonLevelsManager::HasInstance()) return true;
    CommonLevel* level = CommonLevelsManager::Instance()->CurrentLevel();
    if (!level) return true;
    const CommonLevelState state = level->CurrentState();
    // Every other state answers false.
    return state == CommonLevelState::Started || state == CommonLevelState::Finished;
}

} // namespace qv
