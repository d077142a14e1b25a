#pragma once
// The catalogue of what is played, in which order: tutorial locations once, then the regular
// locations in an endless loop. The player's place in it is two saved indices of the statistics.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/catalogue/CommonLocationInfo.h"
#include "platform/assets/Asset.h"

namespace qv {

class CommonLocationsSettings : public engine::ScriptableObject {
public:
    // The location being played: the one at the saved index, or the next one when that is used
    // up. Reading it changes nothing; empty when the catalogue cannot give a level.
    CommonLocationInfo* CurrentLocation();
    // The same, and when the location at the saved index is used up it moves on for good: the
    // saved indices advance and "location_completed", then "location_started" are sent. Only the
    // level manager calls this, when it builds a level.
    CommonLocationInfo* AdvanceCurrentLocation();
    CommonLocationInfo* NextLocation();
    bool IsTutorialSequence() const;
    bool IsTutorialIndex(int index) const;
    // Tutorial locations by index first, then the regular ones in a loop; empty (with an error)
    // when the index needs a regular location and there is none.
    CommonLocationInfo* LocationByIndex(int index);
    int TutorialLevelsCount();
    int LevelsCount();
    bool UseAnotherCounterForBonusLevel() const { return _useAnotherCounterForBonusLevel; }
    std::vector<CommonLocationInfo>& LocationInfos() { return _locationInfos; }
    std::vector<CommonLocationInfo>& TutorialLocationInfos() { return _tutorialLocationInfos; }

    // 1-based position of the level in catalogue order.
    int LevelNumber(const CommonLocationInfo* location, const CommonLevelInfo* level) const;
    CommonLevelInfo* LevelInfoByName(const std::string& levelName, CommonLocationInfo** location = nullptr);
    CommonLevelInfo* LevelInfoByNumber(int number, CommonLocationInfo** location = nullptr);
    void ForeachLocation(const std::function<void(CommonLevelInfo&)>& callback);
    void RefreshLocations(bool isForce);
    void Refresh() { RefreshLocations(false); }
    void ForceRefresh() { RefreshLocations(true); }

    // False, with the reason logged, when the catalogue cannot give a level: no regular
    // location, or a location without levels.
    bool Validate() const;

    // Editor data.
    std::vector<CommonLocationInfo> _tutorialLocationInfos;
    std::vector<CommonLocationInfo> _locationInfos;
    bool _useAnotherCounterForBonusLevel = false;

private:
    std::optional<int> _levelsCount;
    std::optional<int> _tutorialLevelsCount;
};

} // namespace qv
