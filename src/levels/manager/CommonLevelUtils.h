#pragma once
// Applies a location's look to the scene: sky, ambient light and fog.

#include "levels/CommonCreateLevelInfo.h"

namespace qv {

class CommonLocationInfo;

class CommonLevelUtils {
public:
    static void ApplyLocationSettings(const CommonLocationInfo& location, CommonLevelCreateConfig flags);
};

} // namespace qv
