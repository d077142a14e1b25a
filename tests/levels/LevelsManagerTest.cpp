/*
 * Drives the level manager through building, starting, finishing, restarting and abandoning a
 * level, and compares three outcomes: the static counters, the saved progress marker and the
 * analytics events. A catalogue goes in first, CreateLevel then produces the level, StartLevel
 * marks it as running, and FinishLevel on the level itself leads back to the manager's
 * bookkeeping. Creation is a task that Frames moves forward, so the tests step frames until it
 * completes. Where a test needs earlier data, it relaunches and calls QuorvalenSave::Instance() to
 * read the save before going on.
 */
#include <gtest/gtest.h>

#include <limits>

#include "levels/CameraController.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/LevelsFixture.h"
#include "levels/manager/CommonLevelsManagerSaveData.h"
#include "levels/statistics/StatisticsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/engine/runtime/Time.h"
#include "platform/tasks/Task.h"
#include "save/QuorvalenSave.h"

using namespace qv;
using namespace levelstest;
using Stats = CommonStatisticsManagerData;
using Saved = CommonLevelsManagerSaveData;

namespace {

class LevelsManagers : public LevelsFixture {
protected:
    CommonLevelsManager* Manager(std::shared_ptr<CommonLocationsSettings> catalogue) {
        CommonLevelsManager* manager = CommonLevelsManager::Instance();
        // Hands over the caller's reference. A test that still needs the catalogue keeps its own
        // shared pointer, otherwise replacing the catalogue frees it.
        manager->SetLocationsSettings(std::move(catalogue));
        return manager;
    }
    // Builds synchronously (the template is loaded at once) and returns the level.
    CommonLevel* Build(CommonLevelsManager* manager, std::shared_ptr<CommonCreateLevelInfo> request = nullptr) {
        auto task = manager->CreateLevel(request ? request : CommonCreateLevelInfo::Default());
        // The frame limit makes a creation that gets stuck fail the expectation below instead of
        // hanging the run.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // Null is a valid outcome here: a request that just destroys the old level, or one whose
        // template is unusable, still completes its task successfully.
        return manager->CurrentLevel();
    }
};

TEST_F(LevelsManagers, BuildingAppliesTheLocationAndFillsTheLevelAndItsRecord) {
    auto catalogue = Catalogue({}, {2});
    CommonLocationInfo& location = catalogue->_locationInfos[0];
    location.AmbientMode = engine::AmbientMode::Flat;
    location.EnvironmentColor = {0.2f, 0.3f, 0.4f, 1};
    location.CameraColor = {0.9f, 0.1f, 0.1f, 1};
    CommonLevelsManager* manager = Manager(catalogue);
    std::vector<CommonLevel*> created;
    manager->OnLevelCreated.Subscribe([&](CommonLevel* level) { created.push_back(level); });

    CommonLevel* level = Build(manager);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(created, std::vector<CommonLevel*>{level});
    EXPECT_EQ(level->Name(), "alpha") << "the template's name in lower case, without the copy suffix";
    EXPECT_EQ(level->CurrentState(), CommonLevelState::Initialized);
    // Compares addresses: the level points at the catalogue's own entry, not at a copy, so it
    // depends on the catalogue staying alive.
    EXPECT_EQ(level->LevelInfo(), &location.LevelInfos[0]);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), location.EnvironmentColor);
    ASSERT_NE(level->GetCameraController(), nullptr);
    EXPECT_EQ(level->GetCameraController()->CurrentCamera()->backgroundColor, location.CameraColor);
    EXPECT_TRUE(Stats::IsFirstLocationStarted);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"location_started"});

    const CurrentLevelAnalyticsInfo& record = manager->CurrentLevelAnalytics();
    EXPECT_EQ(record.LevelNumber, 1);
    EXPECT_EQ(record.LevelName, "alpha");
    // The count is the number of started levels plus one. With 0 started the level under
    // construction is number 1, and it is still reported as 1 once it has started.
    EXPECT_EQ(record.LevelCount, 1) << "nothing started yet";
    EXPECT_EQ(record.LevelDiff, "hard");
    EXPECT_EQ(record.LevelLoop, 1);
    EXPECT_EQ(record.LevelType, "normal");
    EXPECT_EQ(Stats::LastLevelAnalyticsInfo.LevelName, "alpha");
    EXPECT_FALSE(SavedText("CommonStatisticsManagerData").empty()) << "saved before the template loads";

    // Building again replaces the old level.
    engine::Ref<CommonLevel> old(level);
    // The test looks at the size of this list and does not follow its pointers, because the levels
    // they name are being destroyed.
    std::vector<CommonLevel*> disposed;
    manager->OnLevelDisposed.Subscribe([&](CommonLevel* l) { disposed.push_back(l); });
    CommonLevel* next = Build(manager);
    EXPECT_EQ(disposed.size(), 1u);
    // The Ref was taken before the second build and reads as empty once its object is gone, which
    // a raw pointer could not show.
    EXPECT_TRUE(old.IsEmpty()) << "the old level is destroyed";
    EXPECT_NE(next, nullptr);
}

TEST_F(LevelsManagers, StartAndFinishAdvanceTheCountersByOutcome) {
    // The expected figures separate the counters. A bonus win counted apart gives completed 0 and
    // bonus 1 but still moves battles and the level index to 1. A loss counts as a battle and
    // leaves the index at 0, so the same level comes again. A restart moves none of the four,
    // although it still sends a finish event.
    struct Case {
        const char* what;
        bool win;
        bool bonusLevel;
        bool bonusApart;
        bool restart;
        int completed, bonus, battles, levelIndex;
        const char* result;
    } cases[] = {
        {"win", true, false, false, false, 1, 0, 1, 1, "win"},
        {"bonus win counted apart", true, true, true, false, 0, 1, 1, 1, "win"},
        {"bonus win counted together", true, true, false, false, 1, 0, 1, 1, "win"},
        {"loss", false, false, false, false, 0, 0, 1, 0, "lose"},
        {"restart", false, false, false, true, 0, 0, 0, 0, "restart"},
    };
    for (const Case& c : cases) {
        // The expected figures count from zero and the counters are static, so each case begins
        // with a launch of its own.
        Relaunch();
        auto catalogue = Catalogue({}, {3});
        catalogue->_useAnotherCounterForBonusLevel = c.bonusApart;
        // The catalogue entry keeps its type "Normal"; the start event below reports "bonus"
        // because the type is taken from the template behind this GUID.
        if (c.bonusLevel) catalogue->_locationInfos[0].LevelInfos[0].LevelTemplateAsset.AssetGuid = BravoGuid;
        CommonLevelsManager* manager = Manager(catalogue);
        CommonLevel* level = Build(manager);
        ASSERT_NE(level, nullptr) << c.what;

        manager->StartLevel();
        EXPECT_EQ(Stats::StartedLevelsCount, 1) << c.what;
        EXPECT_TRUE(manager->IsLevelStarted().Value());
        EXPECT_EQ(Saved::CurrentLevelProgressInfo, LastCommonLevelSavedProgressInfo::Start);
        const SentEvent* start = analytics->Last("level_start");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->Text("level_count"), "1");
        EXPECT_EQ(start->Text("level_number"), "1");
        EXPECT_EQ(start->Text("level_random"), "False");
        EXPECT_EQ(start->Text("level_type"), c.bonusLevel ? "bonus" : "normal");
        EXPECT_EQ(start->parameters->size(), 8u) << "no finish parameters on the start";
        // Remembered so that the check after the finish can show a further flush, not just the one
        // made at the start.
        const int flushesAfterStart = analytics->flushes;
        EXPECT_GE(flushesAfterStart, 1);

        // At 60 frames a second 204 frames make 3.4 seconds, which the finish event reports as the
        // whole number 3.
        Frames(204); // 3.4 s
        if (c.restart) {
            manager->RestartLevel();
        } else {
            level->FinishLevel(c.win);
        }
        const SentEvent* finish = analytics->Last("level_finish");
        ASSERT_NE(finish, nullptr) << c.what;
        EXPECT_EQ(finish->Text("result"), c.result) << c.what;
        EXPECT_EQ(finish->Text("time"), "3") << c.what;
        EXPECT_EQ(finish->Text("progress"), c.win ? "100" : "0") << c.what;
        // The result is expected as the last entry, so the order in which the finish parameters
        // are added matters.
        EXPECT_EQ(finish->parameters->Entries().back().first, "result");
        EXPECT_GT(analytics->flushes, flushesAfterStart);
        EXPECT_EQ(Stats::CompletedLevelsCount.Value(), c.completed) << c.what;
        EXPECT_EQ(Stats::CompletedBonusLevelsCount, c.bonus) << c.what;
        EXPECT_EQ(Stats::BattlesCount.Value(), c.battles) << c.what;
        EXPECT_EQ(Stats::CurrentLocationLevelIndex, c.levelIndex) << c.what;
        // Ending a level by win, loss or restart clears the marker. If it stayed, the next build
        // would report the same level a second time as left.
        EXPECT_EQ(Saved::CurrentLevelProgressInfo, LastCommonLevelSavedProgressInfo::Empty) << c.what;
        // Progress is stored under the catalogue's level name, not the template's "alpha". A bonus
        // win is recorded here too, whichever counter it went to.
        EXPECT_EQ(StatisticsManager::Instance()->ProgressForLevel("r0_1").IsCompleted, c.win) << c.what;
        if (c.restart) {
            // The restart rebuilds through the same creation task, so the new level needs some
            // frames to appear.
            for (int i = 0; i < 5; ++i) Frames(1);
            EXPECT_NE(manager->CurrentLevel(), nullptr) << "the level is built again";
            EXPECT_NE(manager->CurrentLevel(), level);
        } else {
            EXPECT_FALSE(manager->IsLevelStarted().Value());
        }
    }
}

// Counters at the top of their range (a long life, or a damaged file) stay there instead of
// wrapping to a negative count.
TEST_F(LevelsManagers, CountersAtTheirTopSaturateOnAWin) {
    // One more than this value does not fit in an int, and signed overflow is undefined behaviour
    // in C++, so the additions have to stop at the top.
    constexpr int top = std::numeric_limits<int>::max();
    Relaunch();
    CommonLevelsManager* manager = Manager(Catalogue({}, {3}));
    // Set before the build, because the build already derives the level count from the number of
    // started levels.
    Stats::CompletedLevelsCount.SetValue(top);
    Stats::CompletedBonusLevelsCount = top;
    Stats::BattlesCount.SetValue(top);
    Stats::StartedLevelsCount = top;
    CommonLevel* level = Build(manager);
    ASSERT_NE(level, nullptr);
    manager->StartLevel();
    level->FinishLevel(true);
    EXPECT_EQ(Stats::CompletedLevelsCount.Value(), top);
    EXPECT_EQ(Stats::BattlesCount.Value(), top);
    EXPECT_EQ(Stats::StartedLevelsCount, top);
    // Both the completed and the bonus counter are at the top here, so the full count has to
    // saturate as well.
    EXPECT_EQ(Stats::FullCompletedLevelsCount(), top);
    EXPECT_EQ(analytics->Last("level_start")->Text("level_count"), "2147483647");
}

TEST_F(LevelsManagers, ALevelLeftRunningIsReportedOnceAtTheNextBuild) {
    {
        // The block ends the first launch: this manager pointer must not be used after the
        // relaunch below.
        CommonLevelsManager* manager = Manager(Catalogue({}, {2}));
        Build(manager);
        manager->StartLevel();
        // Without a higher limit the engine would cut the single long frame short, and the played
        // time would not reach 42 seconds.
        engine::Time::SetMaximumDeltaTime(100);
        Clock().SetNextFrameDuration(42.7);
        Frames(1);
        // The application is paused, then killed.
        engine->NotifyPause(true);
        Frames(1);
        // The time is cut down to whole seconds, not rounded: 42.7 becomes 42, not 43.
        EXPECT_EQ(Saved::CurrentLevelProgressInfo.Time, 42);
        EXPECT_FLOAT_EQ(Saved::CurrentLevelProgressInfo.Progress, 0);
    }
    // Clears the marker in memory, so the 42 seen after the relaunch can have come from nothing
    // but the save.
    ResetLevelStatics();
    Relaunch();
    // Creating the save object is what reads the stored data back into the static fields.
    QuorvalenSave::Instance();
    ASSERT_EQ(Saved::CurrentLevelProgressInfo.Time, 42) << "read back from the save";
    CommonLevelsManager* manager = Manager(Catalogue({}, {2}));
    Build(manager);
    const SentEvent* leave = analytics->Last("level_finish");
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->Text("result"), "leave");
    EXPECT_EQ(leave->Text("time"), "42");
    // The leave event belongs to the level that was abandoned, so its count is one below that of
    // the level just built.
    EXPECT_EQ(leave->Text("level_count"), std::to_string(manager->CurrentLevelAnalytics().LevelCount - 1));
    EXPECT_EQ(Saved::CurrentLevelProgressInfo, LastCommonLevelSavedProgressInfo::Empty);
    EXPECT_EQ(Stats::BattlesCount.Value(), 1) << "the left level counts as a battle";
    // The save the build made already holds the cleared marker: a crash now reports nothing again.
    EXPECT_NE(SavedText("CommonLevelsManagerSaveData").find("\"Time\":-1"), std::string::npos);

    // The first build cleared the marker, so a second one must not send another leave event; the
    // loop counts them over both builds.
    Build(manager);
    int leaves = 0;
    for (const auto& e : analytics->events) leaves += e.name == "level_finish" && e.Text("result") == "leave";
    EXPECT_EQ(leaves, 1);
}

TEST_F(LevelsManagers, LoopNumberCountsPassesThroughTheRegularLevels) {
    struct Case {
        // With 10 tutorial and 40 regular levels the loop is (completed - 10) / 40 + 1 in whole
        // numbers. 95 gives 85 / 40 = 2, so loop 3; 50 gives 1, so loop 2; 49 gives 39 / 40 = 0,
        // so loop 1. At 5 the player is still in the tutorial, which counts as loop 1.
        int completed, loop;
    } cases[] = {{95, 3}, {5, 1}, {50, 2}, {49, 1}};
    for (const Case& c : cases) {
        Relaunch();
        // Reads the save first, so that it cannot overwrite the completed count set on the next
        // line.
        QuorvalenSave::Instance();
        Stats::CompletedLevelsCount.SetValue(c.completed);
        CommonLevelsManager* manager = Manager(Catalogue({10}, {40}));
        Build(manager);
        EXPECT_EQ(manager->CurrentLevelAnalytics().LevelLoop, c.loop) << c.completed;
        // The level index is the plain completed count and does not wrap round at the 50 levels of
        // the catalogue.
        EXPECT_EQ(manager->CurrentLevel()->LevelIndex(), c.completed);
    }
}

TEST_F(LevelsManagers, ProgressIsAWholePercentageWithHalvesAwayFromZero) {
    // 0.125 is exact in binary and gives 12.5, so the expected 13 rules out rounding halves to the
    // even number, which would give 12. 0.375 gives 37.5 and 38 under either rule, and 0.994 gives
    // 99.4, which goes down to 99.
    struct Case {
        float progress;
        const char* text;
    } cases[] = {{0.456f, "46"}, {0.125f, "13"}, {0.375f, "38"}, {0.0f, "0"}, {1.0f, "100"}, {0.994f, "99"}};
    // Derives from the manager to reach ProgressText, so the rounding is tested without playing a
    // level.
    struct Probe : CommonLevelsManager {
        static std::string Text(float p) { return ProgressText(p); }
    };
    for (const Case& c : cases) EXPECT_EQ(Probe::Text(c.progress), c.text) << c.progress;
}

TEST_F(LevelsManagers, RequestsThatBuildNothingOrCannotBuild) {
    CommonLevelsManager* manager = Manager(Catalogue({}, {2}));
    engine::Ref<CommonLevel> first(Build(manager));
    ASSERT_FALSE(first.IsEmpty());
    auto destroyOnly = CommonCreateLevelInfo::Default();
    // Asks for the destruction of the old level without a new one, so the task succeeds and the
    // manager is left with no current level.
    destroyOnly->Config = CommonLevelCreateConfig::DestroyOldLevel;
    EXPECT_EQ(Build(manager, destroyOnly), nullptr);
    EXPECT_TRUE(first.IsEmpty());

    engine::LogCapture capture;
    auto broken = Catalogue({}, {1});
    // The GUID leads to an asset that holds no CommonLevel. The build logs one error and ends with
    // no level; the helper still expects the task itself to succeed.
    broken->_locationInfos[0].LevelInfos[0].LevelTemplateAsset.AssetGuid = NotALevelGuid;
    manager->SetLocationsSettings(broken);
    EXPECT_EQ(Build(manager), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "has no CommonLevel"), 1);

    manager->SetLocationsSettings(nullptr);
    EXPECT_EQ(Build(manager), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "no level catalogue"), 1);
    // With neither a level nor a catalogue, starting logs an error and returns instead of
    // following a null pointer.
    manager->StartLevel();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "no level to start"), 1);
}

TEST_F(LevelsManagers, ASecondBuildWaitsForTheOneUnderWay) {
    CommonLevelsManager* manager = Manager(Catalogue({}, {2}));
    // Held as Refs because the first level is destroyed during the test and must then read as
    // empty.
    std::vector<engine::Ref<CommonLevel>> created;
    manager->OnLevelCreated.Subscribe([&](CommonLevel* level) { created.emplace_back(level); });
    auto first = manager->CreateLevelAsync();
    // Requested before a frame has run, so the first build is still under way and this one has to
    // queue behind it.
    auto second = manager->CreateLevelAsync();
    EXPECT_TRUE(manager->IsCreatingLevel());
    for (int i = 0; i < 20 && !(first.IsCompleted() && second.IsCompleted()); ++i) Frames(1);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    // Both requests produce a level of their own; the second is not merged into the first.
    ASSERT_EQ(created.size(), 2u);
    // One more frame passes before the check that the replaced level is gone.
    Frames(1);
    EXPECT_TRUE(created[0].IsEmpty()) << "the first build's level was replaced, not orphaned";
    EXPECT_EQ(created[1].Get(), manager->CurrentLevel());
    EXPECT_FALSE(manager->IsCreatingLevel());
}

} // namespace

namespace {

// The manager's current level and location come from its catalogue: once that catalogue is
// replaced and freed, they read as none instead of pointing into freed memory.
TEST_F(LevelsManagers, TheCurrentLevelAndLocationGoWithTheirCatalogue) {
    // The catalogue is passed as a temporary, so the manager's side holds it alone and the
    // replacement below can free it.
    CommonLevelsManager* manager = Manager(Catalogue({}, {2}));
    ASSERT_NE(Build(manager), nullptr);
    ASSERT_NE(manager->CurrentLevelInfo(), nullptr);
    ASSERT_NE(manager->CurrentLocationInfo(), nullptr);
    EXPECT_EQ(manager->CurrentLevelInfo()->Name, "r0_1");

    manager->SetLocationsSettings(Catalogue({}, {1}));
    // The swap does not touch the built level. What goes away is the description it came from, so
    // callers must expect null here even while a level exists.
    EXPECT_EQ(manager->CurrentLevelInfo(), nullptr);
    EXPECT_EQ(manager->CurrentLocationInfo(), nullptr);
    // Finishing the level that was built from the old catalogue saves no progress through it.
    manager->StartLevel();
    // The level outlives its catalogue entry, so the finish path has to cope with having no level
    // info to name the progress record by.
    manager->CurrentLevel()->FinishLevel(true);
    Frames(2);
    EXPECT_NE(Build(manager), nullptr) << "the new catalogue builds";
    EXPECT_NE(manager->CurrentLevelInfo(), nullptr);
}

} // namespace
