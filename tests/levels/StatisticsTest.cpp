/*
 * Exercises the statistics manager and the static data behind it: the best result per level, the
 * back-fill from a saved position, the migration of old counters and the round trip through the
 * save. Order matters throughout. QuorvalenSave::Instance() loads the static fields, so a test
 * sets its own values after that call. StatisticsManager::Instance() checks and back-fills the
 * position when it is first created, so the indices and the catalogue have to be in place before
 * it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/content/ConfigCacheManager.h"
#include "core/state/GameContainer.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/LevelsFixture.h"
#include "levels/statistics/StatisticsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/localization/LocalizationManager.h"
#include "save/QuorvalenSave.h"

using namespace qv;
using namespace levelstest;
using Stats = CommonStatisticsManagerData;

namespace {

class Statistics : public LevelsFixture {};

TEST_F(Statistics, RecordsCompareByCompletionThenProgressNeverByTime) {
    // Fields are progress, completion and time. Progress values as close as 0.5 and 0.501 count as
    // equal, and completion outranks progress: a win at 0.1 beats an unfinished 0.9.
    struct Case {
        CommonLevelSaveInfo a, b;
        int expected;
    } cases[] = {
        {{0.5f, false, 20}, {0.5004f, false, 10}, 0}, {{0.5f, false, 20}, {0.501f, false, 0}, 0},
        {{0.6f, false, 99}, {0.5f, false, 20}, 1},    {{0.1f, true, 0}, {0.9f, false, 0}, 1},
        {{1.0f, false, 0}, {0.0f, true, 0}, -1},       {{0.3f, true, 5}, {0.3f, true, 50}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << c.a.ToString() << " vs " << c.b.ToString();
    EXPECT_EQ(CommonLevelSaveInfo({0.5f, false, 20}).ToString(), "Progress:0.5 IsCompleted:False Time:20");
}

TEST_F(Statistics, OnlyABetterResultReplacesTheStoredOne) {
    StatisticsManager* stats = StatisticsManager::Instance();
    stats->SaveLevelProgress("l", {0.5f, false, 20});
    // 0.5004 ties with the stored 0.5, and a tie replaces nothing, so the shorter time of 10 is
    // dropped along with it.
    stats->SaveLevelProgress("l", {0.5004f, false, 10});
    EXPECT_EQ(stats->ProgressForLevel("l"), (CommonLevelSaveInfo{0.5f, false, 20})) << "time included";
    // Better progress replaces the whole record, even though its time of 99 is longer.
    stats->SaveLevelProgress("l", {0.6f, false, 99});
    EXPECT_EQ(stats->ProgressForLevel("l"), (CommonLevelSaveInfo{0.6f, false, 99}));
    stats->SaveLevelProgress("l", {0.1f, true, 3});
    EXPECT_TRUE(stats->IsLevelComplete("l"));
    // Full progress without a win ranks below a win at 0.1, so this call changes nothing.
    stats->SaveLevelProgress("l", {1.0f, false, 1});
    EXPECT_EQ(stats->ProgressForLevel("l"), (CommonLevelSaveInfo{0.1f, true, 3})) << "a won result stays";

    (*Stats::LevelsProgress)["over"] = {1.4f, false, 0};
    // A value above 1 is limited when it is read; the next check shows that the stored record
    // keeps its 1.4.
    EXPECT_FLOAT_EQ(stats->ProgressForLevel("over").Progress, 1.0f);
    EXPECT_FLOAT_EQ(Stats::LevelsProgress->at("over").Progress, 1.4f);
    EXPECT_EQ(stats->ProgressForLevel("never"), CommonLevelSaveInfo::Empty);

    stats->ResetLevelsProgress();
    // The reset leaves a map that exists and is empty, so code that dereferences the optional
    // keeps working.
    EXPECT_TRUE(Stats::LevelsProgress->empty());
}

TEST_F(Statistics, StartMarksTheLevelsTheSavedIndicesSayWerePassed) {
    // The catalogue has t0 with 2 levels, r0 with 4 and r1 with 5. Location 2, level 3 means that
    // t0 and r0 were passed whole, plus the first three levels of r1. Location 1, level 9 takes t0
    // and then min(9, 4) = 4 levels of r0.
    struct Case {
        int location, level;
        std::vector<std::string> won;
    } cases[] = {
        {0, 0, {}},
        {2, 3, {"t0_1", "t0_2", "r0_1", "r0_2", "r0_3", "r0_4", "r1_1", "r1_2", "r1_3"}},
        // A save made with an older catalogue: more levels passed than the location has now.
        {1, 9, {"t0_1", "t0_2", "r0_1", "r0_2", "r0_3", "r0_4"}},
    };
    for (const auto& c : cases) {
        Relaunch();
        QuorvalenSave::Instance(); // what it reads comes first, the indices under test after
        Stats::CurrentLocationIndex = c.location;
        Stats::CurrentLocationLevelIndex = c.level;
        CommonLevelsManager::Instance()->SetLocationsSettings(Catalogue({2}, {4, 5}));
        // Called for its effect: creating the manager does the back-fill, for which the catalogue
        // must already be set.
        StatisticsManager::Instance();
        std::vector<std::string> won;
        for (const auto& [name, info] : *Stats::LevelsProgress) {
            EXPECT_EQ(info, CommonLevelSaveInfo::CompletedDefault) << name;
            won.push_back(name);
        }
        std::sort(won.begin(), won.end());
        auto expected = c.won;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(won, expected) << "location " << c.location << " level " << c.level;
    }
}

// A damaged file's position in the catalogue: the launch neither hangs in the back-fill nor keeps
// a number that the catalogue's "next location" would overflow on.
TEST_F(Statistics, AnImpossibleSavedPositionGoesBackToItsDefaultAndTheRestIsKept) {
    // Each index is repaired by itself: the largest int becomes 0 while the level index 1 beside
    // it is kept. Location 40 is far beyond the three locations but valid, since the catalogue
    // loops, so nothing is logged for it.
    struct Case {
        int location, level;
        const char* logged;
        int locationAfter, levelAfter;
    } cases[] = {
        {std::numeric_limits<int>::max(), 1, "CurrentLocationIndex 2147483647 is impossible", 0, 1},
        {-3, 1, "CurrentLocationIndex -3 is impossible", 0, 1},
        {1, -5, "CurrentLocationLevelIndex -5 is impossible", 1, 0},
        // Past one round of the looping catalogue: every location was passed whole.
        {40, 2, nullptr, 40, 2},
    };
    for (const auto& c : cases) {
        Relaunch();
        QuorvalenSave::Instance();
        Stats::CurrentLocationIndex = c.location;
        Stats::CurrentLocationLevelIndex = c.level;
        // A value unrelated to the position, there to show that a repair leaves the other counters
        // alone.
        Stats::BattlesCount.SetValue(41);
        CommonLevelsManager::Instance()->SetLocationsSettings(Catalogue({2}, {4, 5}));
        // Started before the manager is created, because the message is logged during that
        // creation.
        engine::LogCapture capture;
        StatisticsManager::Instance();
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, "is impossible"), c.logged ? 1 : 0) << c.location;
        if (c.logged) {
            EXPECT_EQ(capture.Count(engine::LogLevel::Error, c.logged), 1);
        }
        EXPECT_EQ(Stats::CurrentLocationIndex, c.locationAfter);
        EXPECT_EQ(Stats::CurrentLocationLevelIndex, c.levelAfter);
        EXPECT_EQ(Stats::BattlesCount.Value(), 41);
    }
    // 2 + 4 + 5 levels make 11, however many rounds index 40 stands for.
    EXPECT_EQ(Stats::LevelsProgress->size(), 11u) << "the last case passed the whole catalogue";
}

TEST_F(Statistics, ConditionsHearEachRealChangeOfTheTwoCounters) {
    StatisticsManager* stats = StatisticsManager::Instance();
    // The four assignments give three refreshes: battles to 1, completed to 1 and battles to 2.
    // Setting battles to 1 again changes nothing and stays silent.
    int refreshes = 0;
    stats->OnConditionRefresh.Subscribe([&] { ++refreshes; });
    Stats::BattlesCount.SetValue(1);
    Stats::CompletedLevelsCount.SetValue(1);
    Stats::BattlesCount.SetValue(1);
    Stats::BattlesCount.SetValue(2);
    EXPECT_EQ(refreshes, 3);
}

TEST_F(Statistics, AnEmptyNameTakesTheTranslatedDefault) {
    // The second pass has no default name at all, so the replacement is itself empty. That must
    // end after one notification and not start the replacement over again.
    for (const std::string fallback : {"Rookie", ""}) {
        Relaunch();
        engine::LocalizationManager::Reset();
        // This store remembers no language, so neither the machine nor another test influences
        // which one is used.
        engine::LocalizationManager::SetLanguageStore([] { return std::string(); }, [](const std::string&) {});
        ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(
            R"({"language": "English", "code": "en", "terms": {"DefaultPlayer": "Rookie"}})", "names"));
        auto texts = engine::ScriptableObject::CreateInstance<TextsSettings>();
        texts->PlayerDefaultName = fallback.empty() ? "" : "DefaultPlayer";
        auto* container = engine::GameObject::Create("GameContainer")->AddComponent<GameContainer>();
        container->CreateInitializeEntity();
        ASSERT_EQ(GameContainer::Instance(), container);
        // The manager finds the default name through the container, so the texts are attached
        // before the manager is created.
        container->_textsSettings = texts;
        // A non-empty name first, so that clearing it below is a real change.
        Stats::PlayerName.SetValue("Someone");
        StatisticsManager* stats = StatisticsManager::Instance();
        int changes = 0;
        stats->OnPlayerNameChanged.Subscribe([&] { ++changes; });
        Stats::PlayerName.SetValue("");
        EXPECT_EQ(Stats::PlayerName.Value(), fallback);
        // Clearing the name and filling in the default are two writes, yet listeners hear of one
        // change.
        EXPECT_EQ(changes, 1) << "default '" << fallback << "'";
    }
    engine::LocalizationManager::Reset();
}

TEST_F(Statistics, WithoutItsConfigurationTheStatisticsStillWork) {
    engine::LogCapture capture;
    StatisticsManager* stats = StatisticsManager::Instance();
    EXPECT_EQ(stats->SpecificInstance(), nullptr);
    // The missing configuration is reported once as a warning; saving, resetting and reading below
    // work without it.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "no StatisticsConfig"), 1);
    stats->SaveLevelProgress("l", {0.5f, false, 1});
    stats->ResetLevelsProgress();
    EXPECT_EQ(stats->ProgressForLevel("l"), CommonLevelSaveInfo::Empty);
}

TEST_F(Statistics, AFreshInstallMigratesTheOldCountersOrTheirDefaults) {
    // The old counters are used when there is no save in the current form, so that one is removed
    // first.
    RemoveAllSaved();
    WriteLegacy(R"({"completed_levels_count": 7, "battles_count": 9, "current_location_index": 3,
                    "current_location_level_index": 1, "player_name": "Ada",
                    "common_levels_progress": {"a": {"Progress": 0.5, "IsCompleted": false, "Time": 4}}})");
    Relaunch();
    QuorvalenSave::Instance();
    EXPECT_EQ(Stats::CompletedLevelsCount.Value(), 7);
    EXPECT_EQ(Stats::BattlesCount.Value(), 9);
    EXPECT_EQ(Stats::CurrentLocationIndex, 3);
    // The old data has no such counter. The number of completed locations is taken from the
    // location index, here 3.
    EXPECT_EQ(Stats::CompletedLocationCount, 3) << "the migrated location index";
    EXPECT_EQ(Stats::CurrentLocationLevelIndex, 1);
    EXPECT_EQ(Stats::PlayerName.Value(), "Ada");
    ASSERT_TRUE(Stats::LevelsProgress.has_value());
    EXPECT_FLOAT_EQ(Stats::LevelsProgress->at("a").Progress, 0.5f);
    // The old data holds no started count either, and nothing is derived for it, so it begins at
    // 0.
    EXPECT_EQ(Stats::StartedLevelsCount, 0);

    RemoveAllSaved();
    WriteLegacy("");
    Relaunch();
    QuorvalenSave::Instance();
    EXPECT_EQ(Stats::CompletedLevelsCount.Value(), 0);
    EXPECT_EQ(Stats::CompletedLocationCount, 0);
    // The fallback map holds an entry, so a missing map fails this check too: the progress has to
    // exist and be empty.
    EXPECT_TRUE(Stats::LevelsProgress.value_or(std::map<std::string, CommonLevelSaveInfo>{{"x", {}}}).empty());
}

TEST_F(Statistics, ResultsAndCountersSurviveARelaunch) {
    // Creates the save object before the values are set, so that loading cannot replace them.
    QuorvalenSave::Instance();
    StatisticsManager::Instance()->SaveLevelProgress("kept", {0.75f, true, 12});
    Stats::BattlesCount.SetValue(4);
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    engine::LogCapture capture;
    Relaunch();
    QuorvalenSave::Instance();
    // A field written in a form that the reader does not accept would be dropped with this
    // warning, so the count covers fields that the checks below do not look at.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "does not convert"), 0) << SavedText("CommonStatisticsManagerData");
    ASSERT_TRUE(Stats::LevelsProgress.has_value());
    EXPECT_EQ(Stats::LevelsProgress->at("kept"), (CommonLevelSaveInfo{0.75f, true, 12}));
    EXPECT_EQ(Stats::BattlesCount.Value(), 4);
}

} // namespace
