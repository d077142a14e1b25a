#pragma once
// The rate-us settings asset: when the popup may show and which store page it opens.

#include <string>

#include "platform/assets/Asset.h"

namespace qv {

class RateManagerConfig : public engine::ScriptableObject {
public:
    int HoursBetweenShows() const { return _hoursBetweenShows; }
    int MinutesIngameBeforeFirstShow() const { return _minutesIngameBeforeFirstShow; }
    const std::string& AppLink() const { return androidAppLink; }

    // Authored data.
    bool TestShow = false;
    int _hoursBetweenShows = 24;
    int _minutesIngameBeforeFirstShow = 10;
    std::string androidAppLink;
    // Kept with the asset; this build runs on one mobile platform only.
    std::string iOSAppLink;
};

} // namespace qv
