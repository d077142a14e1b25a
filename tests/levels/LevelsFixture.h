/*
 * Builds level catalogues, opens the fixture content and captures the analytics traffic the level
 * tests assert on. LevelsFixture opens the content, parses its GUIDs and then registers a
 * RecordingAnalytics; a test makes its catalogue with Catalogue, which goes through Location and
 * Level, and reads the sent events back with Names, Last and Text. The counters are static and
 * outlive a test, so ResetLevelStatics puts them back by hand. Relaunch swaps in an empty
 * recorder, so what was sent before it can no longer be read through the analytics member.
 */
#pragma once
// Levels tests: a save folder of their own, the levels fixture content (level templates behind
// GUIDs), class-wide counters back to their first-launch values, and an analytics service that
// records what it is sent.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/GuidUtils.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "levels/manager/CommonLevelsManagerSaveData.h"
#include "platform/assets/Content.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/SaveFolderFixture.h"

namespace levelstest {

// An event sent by name alone keeps parameters empty, which stays distinct from one sent with an
// empty parameter set.
struct SentEvent {
    std::string name;
    std::optional<qv::AnalyticsParameters> parameters;
    std::string Text(const std::string& key) const {
        const qv::AnalyticsValue* value = parameters ? parameters->Find(key) : nullptr;
        return value ? qv::AnalyticsParameters::ToText(*value) : "<none>";
    }
};

class RecordingAnalytics : public qv::IAnalyticsImplementation {
public:
    explicit RecordingAnalytics(qv::AnalyticsType type = qv::AnalyticsType::Appmetrica) : _type(type) {}
    qv::AnalyticsType Type() const override { return _type; }
    void SendEvent(const std::string& name) override { events.push_back({name, std::nullopt}); }
    void SendEvent(const std::string& name, const qv::AnalyticsParameters& parameters) override {
        events.push_back({name, parameters});
    }
    // Events are recorded as they are sent, so a flush has nothing to move and is just counted.
    void ForceSendAll() override { ++flushes; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    const SentEvent* Last(const std::string& name) const {
        // Searches from the newest event back. The returned pointer leads into the events vector,
        // so a later send can invalidate it.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    std::vector<SentEvent> events;
    int flushes = 0;

private:
    qv::AnalyticsType _type;
};

inline void ResetLevelStatics() {
    using S = qv::CommonStatisticsManagerData;
    // Leaves no map at all, which is a different state from the empty map that ResetLevelsProgress
    // leaves behind.
    S::LevelsProgress.reset();
    S::CompletedLevelsCount.ReplaceWithFresh();
    S::CompletedBonusLevelsCount = 0;
    S::StartedLevelsCount = 0;
    S::IsFirstLocationStarted = false;
    S::BattlesCount.ReplaceWithFresh();
    S::CurrentLocationIndex = 0;
    S::CompletedLocationCount = 0;
    S::CurrentLocationLevelIndex = 0;
    S::OpenedGettingSkinsScreenCount = 0;
    S::LastAdType = qv::AdType::None;
    S::LastAdPlacement.clear();
    S::LastLevelAnalyticsInfo = {};
    S::PlayerName.SetValue("");
    qv::CommonLevelsManagerSaveData::CurrentLevelProgressInfo = qv::LastCommonLevelSavedProgressInfo::Empty;
}

// The levels of the fixture content, by GUID.
inline constexpr const char* AlphaGuid = "a0000000000000000000000000000001";
inline constexpr const char* BravoGuid = "a0000000000000000000000000000002";
inline constexpr const char* NotALevelGuid = "a0000000000000000000000000000003";

inline qv::CommonLevelInfo Level(const std::string& name, const std::string& guid = AlphaGuid,
                                 const std::string& type = "Normal") {
    qv::CommonLevelInfo info;
    info.Name = name;
    info.Type = type;
    info.LevelTemplateAsset.AssetGuid = guid;
    return info;
}

inline qv::CommonLocationInfo Location(const std::string& id, int levels, const std::string& guid = AlphaGuid) {
    qv::CommonLocationInfo location;
    location.LocationName = id;
    location.AnalyticsId = id;
    // Level names count from 1 while location ids count from 0: Location("r0", 2) holds r0_1 and
    // r0_2. The levels share one template GUID, so the name is what tells their progress records
    // apart.
    for (int i = 0; i < levels; ++i) location.LevelInfos.push_back(Level(id + "_" + std::to_string(i + 1), guid));
    return location;
}

// A catalogue with the given level counts per tutorial and per regular location (t0, t1, ...; r0, ...).
inline std::shared_ptr<qv::CommonLocationsSettings> Catalogue(const std::vector<int>& tutorials,
                                                              const std::vector<int>& regulars) {
    auto settings = engine::ScriptableObject::CreateInstance<qv::CommonLocationsSettings>();
    for (std::size_t i = 0; i < tutorials.size(); ++i)
        settings->_tutorialLocationInfos.push_back(Location("t" + std::to_string(i), tutorials[i]));
    for (std::size_t i = 0; i < regulars.size(); ++i)
        settings->_locationInfos.push_back(Location("r" + std::to_string(i), regulars[i]));
    // Runs after both lists are filled directly. Tutorials come first in the combined order:
    // Catalogue({2}, {4, 5}) puts t0 at index 0, r0 at 1 and r1 at 2.
    settings->RefreshLocations(true);
    return settings;
}

class LevelsFixture : public qvtest::SaveFolderFixture {
protected:
    LevelsFixture() : SaveFolderFixture("qv_levels") {}
    void SetUp() override {
        SaveFolderFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_FIXTURES_DIR) + "/levels", error)) << error;
        // Drops the GUID table of an earlier test before parsing, and parses after the fixture
        // content has been opened.
        qv::GuidUtils::Reset();
        qv::GuidUtils::Parse();
        analytics = std::make_shared<RecordingAnalytics>();
        qv::AnalyticsManager::Instance()->AddImplementation(analytics);
    }
    void TearDown() override {
        // The base fixture is torn down while the content and the GUID table are still in place;
        // the counters are put back last.
        SaveFolderFixture::TearDown();
        engine::Content::Close();
        qv::GuidUtils::Reset();
        ResetLevelStatics();
    }
    void ResetStatics() override { ResetLevelStatics(); }
    void Relaunch() override {
        SaveFolderFixture::Relaunch();
        analytics = std::make_shared<RecordingAnalytics>();
        qv::AnalyticsManager::Instance()->AddImplementation(analytics);
    }

    std::shared_ptr<RecordingAnalytics> analytics;
};

} // namespace levelstest
