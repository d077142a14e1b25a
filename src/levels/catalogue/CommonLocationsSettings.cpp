/*
 * Maps the saved progress counters onto the catalogue: tutorial locations are played once in
 * order, then the regular ones repeat endlessly. Lookups return pointers into the two location
 * lists, so these must not be resized while a result is in use. AdvanceCurrentLocation is the one
 * method here that changes the saved counters; CurrentLocation only looks ahead. Lookup by number
 * relies on the numbers RefreshLocations assigns.
 */
#include "levels/catalogue/CommonLocationsSettings.h"

#include "core/math/MathUtils.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {
using Stats = CommonStatisticsManagerData;

int CountLevels(const std::vector<CommonLocationInfo>& locations) {
    int count = 0;
    for (const auto& location : locations) count += location.LevelsCount();
    return count;
}

// The count of levels before the wanted one in a list, and whether it was found there.
std::pair<int, bool> Walk(const std::vector<CommonLocationInfo>& locations, const CommonLocationInfo* location,
                          const CommonLevelInfo* level) {
    int count = 0;
    for (const auto& each : locations) {
        // Locations and levels are matched by address, so the caller must pass entries of this
        // catalogue; an equal copy is not found.
        if (&each != location) {
            count += each.LevelsCount();
            continue;
        }
        for (int k = 0; k < each.LevelsCount(); ++k)
            if (&each.LevelInfos[static_cast<std::size_t>(k)] == level) return {count + k, true};
        return {count, false};
    }
    return {count, false};
}
} // namespace

bool CommonLocationsSettings::IsTutorialIndex(int index) const {
    return index < static_cast<int>(_tutorialLocationInfos.size());
}

bool CommonLocationsSettings::IsTutorialSequence() const { return IsTutorialIndex(Stats::CurrentLocationIndex); }

CommonLocationInfo* CommonLocationsSettings::LocationByIndex(int index) {
    const int tutorials = static_cast<int>(_tutorialLocationInfos.size());
    if (index >= 0 && index < tutorials) return &_tutorialLocationInfos[static_cast<std::size_t>(index)];
    if (_locationInfos.empty()) {
        engine::Log::Error("CommonLocationsSettings: '" + GetName() + "' has no regular location to play");
        return nullptr;
    }
    const int regular = static_cast<int>(_locationInfos.size());
    // With 2 tutorial and 3 regular locations, index 5 gives (5 - 2) % 3 = 0, the first regular
    // one again.
    int place = (index - tutorials) % regular;
    // The remainder of a negative number is negative or zero, so it is shifted back into the list:
    // index -2 gives -1, then 2.
    if (place < 0) place += regular;
    return &_locationInfos[static_cast<std::size_t>(place)];
}

CommonLocationInfo* CommonLocationsSettings::CurrentLocation() {
    CommonLocationInfo* location = LocationByIndex(Stats::CurrentLocationIndex);
    // A location without levels is returned as it is; otherwise level index 0 would already count
    // as past its end.
    if (!location || location->LevelsCount() == 0 || Stats::CurrentLocationLevelIndex < location->LevelsCount())
        return location;
    // All levels here are done, so the next location is shown while the counters stay untouched
    // until AdvanceCurrentLocation.
    return LocationByIndex(MathUtils::SaturatingAdd(Stats::CurrentLocationIndex, 1));
}

CommonLocationInfo* CommonLocationsSettings::AdvanceCurrentLocation() {
    CommonLocationInfo* location = LocationByIndex(Stats::CurrentLocationIndex);
    if (!location || location->LevelsCount() == 0 || Stats::CurrentLocationLevelIndex < location->LevelsCount())
        return location;
    // Starts the next location at its first level. It also means a repeated call does not advance
    // again when that location has levels.
    Stats::CurrentLocationLevelIndex = 0;
    // Has to come before the counters move, since the event id is built from the completed count.
    // With 2 completed, the finish is sent with number 3 and the next start with number 4.
    location->LocationFinished();
    Stats::CurrentLocationIndex = MathUtils::SaturatingAdd(Stats::CurrentLocationIndex, 1);
    Stats::CompletedLocationCount = MathUtils::SaturatingAdd(Stats::CompletedLocationCount, 1);
    CommonLocationInfo* next = LocationByIndex(Stats::CurrentLocationIndex);
    if (next) next->LocationStart();
    return next;
}

CommonLocationInfo* CommonLocationsSettings::NextLocation() { return LocationByIndex(MathUtils::SaturatingAdd(Stats::CurrentLocationIndex, 1)); }

int CommonLocationsSettings::TutorialLevelsCount() {
    // Counted on the first call and then kept, so levels added or removed later do not show up
    // here or in LevelsCount.
    if (!_tutorialLevelsCount) _tutorialLevelsCount = CountLevels(_tutorialLocationInfos);
    return *_tutorialLevelsCount;
}

int CommonLocationsSettings::LevelsCount() {
    if (!_levelsCount) _levelsCount = TutorialLevelsCount() + CountLevels(_locationInfos);
    return *_levelsCount;
}

int CommonLocationsSettings::LevelNumber(const CommonLocationInfo* location, const CommonLevelInfo* level) const {
    const auto [tutorialCount, inTutorial] = Walk(_tutorialLocationInfos, location, level);
    if (inTutorial) return tutorialCount + 1;
    // For a regular location the first walk passes every tutorial level and finds nothing, which
    // gives the offset. With 5 tutorial levels and 10 in the first regular location, the third
    // level of the second one is 5 + 10 + 2 + 1 = 18.
    return tutorialCount + Walk(_locationInfos, location, level).first + 1;
}

CommonLevelInfo* CommonLocationsSettings::LevelInfoByName(const std::string& levelName, CommonLocationInfo** location) {
    // Regular locations are searched first, so a name used in both lists resolves to the regular
    // level.
    for (auto* list : {&_locationInfos, &_tutorialLocationInfos})
        for (auto& each : *list)
            for (auto& level : each.LevelInfos)
                if (level.Name == levelName) {
                    if (location) *location = &each;
                    return &level;
                }
    if (location) *location = nullptr;
    return nullptr;
}

CommonLevelInfo* CommonLocationsSettings::LevelInfoByNumber(int number, CommonLocationInfo** location) {
    const int count = LevelsCount();
    // Numbers beyond the catalogue start over from 1, tutorials included: with 12 levels, 13
    // becomes 1 and 24 becomes 12. Zero and negative numbers are not wrapped.
    if (count > 0 && number > count) number = (number - 1) % count + 1;
    for (auto* list : {&_tutorialLocationInfos, &_locationInfos})
        for (auto& each : *list)
            for (auto& level : each.LevelInfos)
                if (level.Number == number) {
                    if (location) *location = &each;
                    return &level;
                }
    if (location) *location = nullptr;
    return nullptr;
}

void CommonLocationsSettings::ForeachLocation(const std::function<void(CommonLevelInfo&)>& callback) {
    if (!callback) return;
    // Regular levels come before tutorial ones here, so callbacks must not rely on play order.
    // They may edit a level but not add or remove any, as the lists are being walked.
    for (auto* list : {&_locationInfos, &_tutorialLocationInfos})
        for (auto& each : *list)
            for (auto& level : each.LevelInfos) callback(level);
}

void CommonLocationsSettings::RefreshLocations(bool isForce) {
    // One counter runs through both lists, tutorials first, which gives the same order that
    // LevelNumber counts in.
    int number = 0;
    for (auto& each : _tutorialLocationInfos) each.Refresh(number, isForce);
    for (auto& each : _locationInfos) each.Refresh(number, isForce);
}

bool CommonLocationsSettings::Validate() const {
    // Checking goes on after a problem, so one run logs every empty location. The place in the
    // message counts from 0.
    bool valid = true;
    if (_locationInfos.empty()) {
        engine::Log::Error("CommonLocationsSettings: '" + GetName() + "' lists no regular location; no level can follow the tutorial");
        valid = false;
    }
    auto check = [&](const std::vector<CommonLocationInfo>& list, const char* kind) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].LevelInfos.empty()) {
                engine::Log::Error("CommonLocationsSettings: '" + GetName() + "': " + kind + " location " + std::to_string(i) +
                                   " ('" + list[i].LocationName + "') has no levels");
                valid = false;
            }
    };
    check(_tutorialLocationInfos, "tutorial");
    check(_locationInfos, "regular");
    return valid;
}

QV_REFLECT_TYPE(CommonLocationsSettings, engine::ScriptableObject)
    .Field("_tutorialLocationInfos", &CommonLocationsSettings::_tutorialLocationInfos)
    .Field("_locationInfos", &CommonLocationsSettings::_locationInfos)
    .Field("_useAnotherCounterForBonusLevel", &CommonLocationsSettings::_useAnotherCounterForBonusLevel);

} // namespace qv
