/*
 * Checks when the rating popup may be shown and that its record survives a relaunch or a
 * migration. The tests put play time and ratings straight into static save-data fields, move the
 * device clock or the debug offset, and then ask CanShow. Those fields outlive a single table
 * case, so the state has to be reset before the next one. The later tests go through Relaunch,
 * after which the manager must be fetched again.
 */
#include <gtest/gtest.h>

#include "core/content/ConfigLookup.h"
#include "core/time/SessionManager.h"
#include "core/time/SessionManagerSaveData.h"
#include "services/CommonDateManager.h"
#include "services/CommonDateSaveData.h"
#include "services/rate/RateManager.h"
#include "services/rate/RateManagerConfig.h"
#include "services/rate/RateManagerSaveData.h"
#include "support/SavedServicesFixture.h"

using namespace qv;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

class RateRules : public qvtest::SavedServicesFixture {
protected:
    void ResetStatics() override {
        RateManagerSaveData::LastShowedRateDate = DateTime();
        RateManagerSaveData::ShowsCount = 0;
        RateManagerSaveData::IsGameRated = false;
        SessionManagerSaveData::IngameTime = 0;
        CommonDateSaveData::IsDebug = false;
        CommonDateSaveData::DebugOffset = TimeSpan::Zero();
    }
    // The provider is set on ConfigLookup itself, not on the fixture, so a test's config would
    // still answer in the next test if it were not removed here.
    void TearDown() override {
        ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    // The field holds seconds, so 10 minutes become 600. The assignment comes last so that the
    // field has exactly this value, whatever the call before it stored.
    static void PlayedMinutes(float minutes) {
        SessionManager::Instance()->RememberIngameTime();
        SessionManagerSaveData::IngameTime = minutes * 60.f;
    }
};

// The rules as the player meets them: first after minutes of play, then by hours of the day
// clock until rated; a rating from the settings entry does not stop the very first popup.
TEST_F(RateRules, FirstShowByMinutesOfPlayLaterShowsByHoursOfTheDayClock) {
    struct Case {
        const char* what;
        int shows;
        bool rated;
        float minutesPlayed;
        double hoursSinceShow;
        bool debugOffset;
        bool canShow;
    };
    // With no config supplied the limits are 10 minutes and 24 hours, both inclusive: 9.99 minutes
    // is 599.4 s and refused, 600 s is allowed. After a show the minutes no longer count, as the
    // row with 0 minutes proves.
    const Case cases[] = {
        {"new player, 9 minutes", 0, false, 9.f, 0, false, false},
        {"new player, 9.99 minutes", 0, false, 9.99f, 0, false, false},
        {"new player, 10 minutes", 0, false, 10.f, 0, false, true},
        {"rated from the settings before any show", 0, true, 10.f, 0, false, true},
        {"shown, closed, 23:59 later", 1, false, 60.f, 23.0 + 59.0 / 60.0, false, false},
        {"shown, closed, 24 h later", 1, false, 60.f, 24, false, true},
        {"shown twice, 30 h later", 2, false, 0.f, 30, false, true},
        {"shown, closed, 24 h on by the debug offset", 1, false, 60.f, 24, true, true},
        {"shown and rated, days later", 1, true, 600.f, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStatics();
        RateManager* rate = RateManager::Instance();
        CommonDateManager* clock = CommonDateManager::Instance();
        clock->ClearDebug();
        // Shows are recorded before the clock moves, so the time added below is the time since the
        // last show.
        for (int i = 0; i < c.shows; ++i) rate->RememberShow();
        RateManagerSaveData::IsGameRated = c.rated;
        // The cast cuts off any fraction of a tick, so 23:59 can only get shorter and never
        // reaches the 24 h limit by rounding.
        const TimeSpan later = TimeSpan::FromTicks(static_cast<std::int64_t>(c.hoursSinceShow * TimeSpan::TicksPerHour));
        if (c.debugOffset)
            clock->AddDebugTime(later);
        else
            engine::DeviceClock::Advance(later);
        PlayedMinutes(c.minutesPlayed);
        EXPECT_EQ(rate->CanShow(), c.canShow);
        // Advance adds to the device clock, so it is put back to a fixed time before the next
        // case.
        engine::DeviceClock::SetLocalNow(DateTime(2026, 3, 1, 10, 0, 0, DateTimeKind::Local));
    }
}

TEST_F(RateRules, TheConfiguredTimesAndTheTestSwitchHold) {
    auto config = engine::ScriptableObject::CreateInstance<RateManagerConfig>();
    config->_minutesIngameBeforeFirstShow = 3;
    config->_hoursBetweenShows = 2;
    // Only the rate config is answered; other types get null. The lambda shares the config object
    // with the test, so a field changed later is seen through it.
    ConfigLookup::SetProvider([config](std::type_index type, const std::string&) {
        return type == typeid(RateManagerConfig) ? config : nullptr;
    });
    // The provider must be in place before the relaunch, and the manager is fetched after it, so
    // the 3 minutes and 2 hours apply from its start.
    Relaunch();
    RateManager* rate = RateManager::Instance();
    PlayedMinutes(3);
    EXPECT_TRUE(rate->CanShow());
    rate->RememberShow();
    EXPECT_FALSE(rate->CanShow());
    engine::DeviceClock::Advance(TimeSpan::FromHours(2));
    EXPECT_TRUE(rate->CanShow());
    rate->RememberRate();
    EXPECT_FALSE(rate->CanShow());
    // The switch is flipped on the live config with no relaunch, so CanShow has to read it at the
    // time of the call.
    config->TestShow = true;
    EXPECT_TRUE(rate->CanShow()) << "the test switch shows even after a rating";
}

TEST_F(RateRules, ShowsAndTheRatingAreSavedAndComeBackAfterARelaunch) {
    RateManager::Instance()->RememberShow();
    RateManager::Instance()->RememberShow();
    RateManager::Instance()->RememberRate();
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    const std::string saved = SavedText("RateManagerSaveData");
    EXPECT_NE(saved.find("\"LastShowedRateDate\":\"2026-03-01T10:00:00"), std::string::npos) << saved;
    Relaunch();
    RateManager* rate = RateManager::Instance(); // the rules read the store on their start
    EXPECT_EQ(RateManagerSaveData::ShowsCount, 2);
    EXPECT_TRUE(RateManagerSaveData::IsGameRated);
    EXPECT_EQ(RateManagerSaveData::LastShowedRateDate, DateTime(2026, 3, 1, 10, 0, 0, DateTimeKind::Local));
    // Refused on two counts: the game is rated, and no time has passed since the last show.
    EXPECT_FALSE(rate->CanShow());
}

TEST_F(RateRules, TheMigrationLaunchTakesTheEarlierVersionsValuesOrTheDefaults) {
    struct Case {
        const char* legacy;
        int shows;
        bool rated;
        DateTime last;
    };
    // The older keys RateShowsCount and is_game_rated feed ShowsCount and IsGameRated. A key that
    // is absent leaves its default, as in the second row, where only the count is given.
    const Case cases[] = {
        {R"({"LastShowedRateDate": "2026-02-27T09:00:00", "RateShowsCount": 3, "is_game_rated": true})", 3, true,
         DateTime(2026, 2, 27, 9, 0, 0, DateTimeKind::Local)},
        {R"({"RateShowsCount": 1})", 1, false, DateTime()},
        {"", 0, false, DateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legacy);
        // The previous case's files must go first, or the relaunch would find a current save and
        // not count as a migration launch.
        RemoveAllSaved();
        WriteLegacy(c.legacy);
        Relaunch();
        EXPECT_TRUE(QuorvalenSave::Instance()->IsMigrationLaunch());
        EXPECT_EQ(RateManagerSaveData::ShowsCount, c.shows);
        EXPECT_EQ(RateManagerSaveData::IsGameRated, c.rated);
        EXPECT_EQ(RateManagerSaveData::LastShowedRateDate, c.last);
    }
}

} // namespace
