#pragma once
// The route a scripted player takes through one level: points on the ground (x, z) in order,
// authored beside the level as content/Autoplay/<level name>.json:
//   {"waypoints": [[0, 4], [3, 12], [0, 30]], "arrive": 1.0}
// The last point is where the crowd heads once the others are behind it (the finish).

#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"

namespace qv::autoplay {

struct AutoplayPath {
    std::vector<engine::Vector2> waypoints;
    // How near (metres, on the ground) the lead point comes to a point before heading on.
    float arrive = 1.0f;

    // Reads the path of the named level from the open content pack. A missing or broken file
    // gives false and the reason, naming the file.
    static bool Load(const std::string& levelName, AutoplayPath& path, std::string& error);
    static bool FromJsonText(const std::string& text, const std::string& file, AutoplayPath& path, std::string& error);
};

} // namespace qv::autoplay
