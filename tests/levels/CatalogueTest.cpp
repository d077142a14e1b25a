/*
 * Checks how a catalogue turns stored progress into a location and a level. Progress lives in
 * static fields of Stats, which the tests set directly to act as if levels had been won; they then
 * read or advance the catalogue and compare the location returned, the counters and the analytics
 * events. Tutorial locations are passed once, and after them the regular ones repeat. Reading
 * leaves progress alone, while advancing writes it and sends events.
 */
#include <gtest/gtest.h>

#include "levels/CommonStatisticsManagerData.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "levels/LevelsFixture.h"
#include "platform/engine/basics/Log.h"

using namespace qv;
using namespace levelstest;
using Stats = CommonStatisticsManagerData;

namespace {

class Catalogues : public LevelsFixture {};

TEST_F(Catalogues, SequenceRunsTheTutorialsOnceThenLoopsTheRegularLocations) {
    // The numbers are levels per location, tutorials first and regular locations second. The ids
    // t0, t1 and r0 to r2 follow the same order.
    auto catalogue = Catalogue({1, 1}, {1, 1, 1});
    const char* expected[] = {"t0", "t1", "r0", "r1", "r2", "r0", "r1", "r2", "r0", "r1"};
    // Past the two tutorials the regular index is (index - 2) % 3, so index 5 gives r0 again and
    // index 9 gives r1.
    for (int index = 0; index < 10; ++index) {
        CommonLocationInfo* location = catalogue->LocationByIndex(index);
        ASSERT_NE(location, nullptr) << index;
        EXPECT_EQ(location->AnalyticsId, expected[index]) << "sequence index " << index;
        EXPECT_EQ(catalogue->IsTutorialIndex(index), index < 2) << index;
    }
}

TEST_F(Catalogues, UsedUpLocationsMoveOnWithTheirEventsInOrder) {
    auto catalogue = Catalogue({1, 1}, {1, 1, 1});
    std::vector<std::string> ids;
    for (int step = 0; step < 9; ++step) {
        // The level of the current location was won.
        Stats::CurrentLocationLevelIndex = 1;
        CommonLocationInfo* next = catalogue->AdvanceCurrentLocation();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(Stats::CurrentLocationLevelIndex, 0);
        ids.push_back(next->AnalyticsId);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"t1", "r0", "r1", "r2", "r0", "r1", "r2", "r0", "r1"}));
    EXPECT_EQ(Stats::CurrentLocationIndex, 9);
    EXPECT_EQ(Stats::CompletedLocationCount, 9);
    // Two events for each of the nine steps. The assertion also guards the indexing below.
    ASSERT_EQ(analytics->events.size(), 18u);
    for (int step = 0; step < 9; ++step) {
        const SentEvent& finished = analytics->events[static_cast<std::size_t>(2 * step)];
        const SentEvent& started = analytics->events[static_cast<std::size_t>(2 * step + 1)];
        EXPECT_EQ(finished.name, "location_completed");
        EXPECT_EQ(started.name, "location_started");
        // The finished id uses the count before it grew, the started one the count after.
        const std::string before = step == 0 ? "t0" : ids[static_cast<std::size_t>(step - 1)];
        // At step 0 the pair is t0_1 followed by t1_2.
        EXPECT_EQ(finished.Text("location_id"), before + "_" + std::to_string(step + 1));
        EXPECT_EQ(started.Text("location_id"), ids[static_cast<std::size_t>(step)] + "_" + std::to_string(step + 2));
    }
}

TEST_F(Catalogues, ReadingTheCurrentLocationChangesNothingAndSendsNothing) {
    auto catalogue = Catalogue({2}, {3});
    Stats::CurrentLocationLevelIndex = 2; // the tutorial location is used up
    CommonLocationInfo* seen = catalogue->CurrentLocation();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->AnalyticsId, "r0") << "it reads as the next location";
    EXPECT_EQ(catalogue->CurrentLocation(), seen);
    EXPECT_EQ(Stats::CurrentLocationIndex, 0);
    EXPECT_EQ(Stats::CurrentLocationLevelIndex, 2);
    EXPECT_TRUE(analytics->events.empty());
    // Advancing arrives at the location that reading had announced, and only now are the two
    // events sent.
    EXPECT_EQ(catalogue->AdvanceCurrentLocation(), seen);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"location_completed", "location_started"}));
}

TEST_F(Catalogues, NumbersCountsAndIndicesFollowCatalogueOrder) {
    auto catalogue = Catalogue({3, 2}, {4, 5});
    EXPECT_EQ(catalogue->TutorialLevelsCount(), 5);
    EXPECT_EQ(catalogue->LevelsCount(), 14);
    CommonLocationInfo& secondRegular = catalogue->_locationInfos[1];
    // 3 + 2 tutorial levels and 4 of the first regular location come before, so its second level
    // is 9 + 2 = 11.
    EXPECT_EQ(catalogue->LevelNumber(&secondRegular, &secondRegular.LevelInfos[1]), 11);
    EXPECT_EQ(catalogue->LevelNumber(&catalogue->_tutorialLocationInfos[1], &catalogue->_tutorialLocationInfos[1].LevelInfos[0]), 4);
    EXPECT_EQ(secondRegular.LevelInfos[1].Number, 11) << "renumbered in the same order";

    CommonLocationInfo& four = catalogue->_locationInfos[0];
    // A negative index counts by its size, so -1 gives level 1 and not the last one. Beyond the
    // end it wraps: 6 % 4 = 2.
    EXPECT_EQ(four.LevelByIndex(-1), &four.LevelInfos[1]);
    EXPECT_EQ(four.LevelByIndex(6), &four.LevelInfos[2]);

    CommonLocationInfo* found = nullptr;
    // The level part of the name counts from 1, so r1_2 is the entry at index 1.
    EXPECT_EQ(catalogue->LevelInfoByName("r1_2", &found), &secondRegular.LevelInfos[1]);
    EXPECT_EQ(found, &secondRegular);
    EXPECT_EQ(catalogue->LevelInfoByNumber(11, &found), &secondRegular.LevelInfos[1]);
    // A failed search also clears the location that the earlier search had left in found.
    EXPECT_EQ(catalogue->LevelInfoByName("nowhere", &found), nullptr);
    EXPECT_EQ(found, nullptr);
}

TEST_F(Catalogues, CataloguesThatCannotGiveALevelAreReportedNotDividedBy) {
    engine::LogCapture capture;
    auto noRegular = Catalogue({1}, {});
    EXPECT_FALSE(noRegular->Validate());
    EXPECT_EQ(noRegular->LocationByIndex(0)->AnalyticsId, "t0");
    // Past the tutorial there are no regular locations to take a remainder by, so the answer is
    // null.
    EXPECT_EQ(noRegular->LocationByIndex(5), nullptr);
    Stats::CurrentLocationLevelIndex = 1;
    EXPECT_EQ(noRegular->AdvanceCurrentLocation(), nullptr);

    // The static progress would otherwise carry over from the first catalogue into the second.
    ResetLevelStatics();
    auto emptyLocation = Catalogue({}, {0, 2});
    EXPECT_FALSE(emptyLocation->Validate());
    EXPECT_EQ(emptyLocation->LocationByIndex(0)->CurrentLevel(), nullptr);
    EXPECT_GE(capture.Count(engine::LogLevel::Error, "no regular location"), 2);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "has no levels"), 1);
}

} // namespace
