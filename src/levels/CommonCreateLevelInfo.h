#pragma once
// A request to build a level, and which steps of the build it runs.

#include <memory>

#include "platform/tasks/Task.h"

namespace qv {

class CommonLocationInfo;
class CommonLevelInfo;

enum class CommonLevelCreateConfig : int {
    None = 0,
    DestroyOldLevel = 1,
    CreateNewLevel = 2,
    ApplyLocationSkybox = 4,
    ApplyLocationEnvironmentColor = 8,
    ApplyLocationFog = 16,
    InitializeLevel = 32,
    ApplyCameraColor = 64,
    All = -1
};

inline bool HasFlag(CommonLevelCreateConfig value, CommonLevelCreateConfig flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}
inline CommonLevelCreateConfig operator|(CommonLevelCreateConfig a, CommonLevelCreateConfig b) {
    return static_cast<CommonLevelCreateConfig>(static_cast<int>(a) | static_cast<int>(b));
}

class CommonCreateLevelInfo {
public:
    virtual ~CommonCreateLevelInfo() = default;

    // Empty: the catalogue's current location, and that location's current level.
    CommonLocationInfo* LocationInfo = nullptr;
    CommonLevelInfo* LevelInfo = nullptr;
    CommonLevelCreateConfig Config = CommonLevelCreateConfig::All;
    // Played again: its index comes from its catalogue number and a win advances no counter.
    bool IsLevelReplay = false;
    bool ShouldLoadAsync = false;
    engine::Task<void> LoadingTask;

    static std::shared_ptr<CommonCreateLevelInfo> Default() { return std::make_shared<CommonCreateLevelInfo>(); }
};

} // namespace qv
