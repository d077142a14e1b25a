/*
 * Checks how time away from the game and time spent in it are measured, saved and carried into the
 * next run. Tests set the device clock, send the platform's pause and resume notices, and use
 * Relaunch to act as a new start over the same saved files. The exit time is taken at a pause and
 * the return time at a resume or when the manager is created; their difference is the offline
 * span. The migration tests write a legacy save first and check which values are taken over from
 * it.
 */
#include <gtest/gtest.h>

#include "core/time/GameExitManager.h"
#include "core/time/GameExitManagerSaveData.h"
#include "core/time/LocalStatisticsSaveData.h"
#include "core/time/SessionManager.h"
#include "core/time/SessionManagerSaveData.h"
#include "services/CommonDateManager.h"
#include "services/CommonDateSaveData.h"
#include "support/SavedServicesFixture.h"
#include "support/ScopedTimeZone.h"

using namespace qv;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

class ExitAndSession : public qvtest::SavedServicesFixture {
protected:
    // The save data sits in static members, which outlive a single test, so a value left by one
    // test would otherwise show up in the next.
    void ResetStatics() override {
        GameExitManagerSaveData::ExitTime = DateTime();
        SessionManagerSaveData::IngameTime = 0;
        LocalStatisticsSaveData::BloodEnabled = true;
        LocalStatisticsSaveData::RewardButtonLevelNumber = 0;
        CommonDateSaveData::IsDebug = false;
        CommonDateSaveData::DebugOffset = TimeSpan::Zero();
    }
    // Local time on 1 March 2026 unless another day is given. The tests that never set the clock
    // rely on it starting at At(10, 0).
    static DateTime At(int hour, int minute, int day = 1) {
        return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
    }
    // The platform's notice reaches components from their first frame on, as the hub's does.
    void Pause(bool paused) {
        Frames(1);
        engine->NotifyPause(paused);
        Frames(1);
    }
};

TEST_F(ExitAndSession, PauseThenResumeGivesTheOfflineSpanWithOneReturnEvent) {
    GameExitManager* exit = GameExitManager::Instance();
    int returns = 0;
    exit->OnReturnIngame.Subscribe([&] { ++returns; });

    Pause(true);
    EXPECT_EQ(exit->ExitTime(), At(10, 0));
    // The searched text stops after the seconds and has no closing quote, so whatever the file
    // writes behind them is not compared.
    EXPECT_NE(SavedText("GameExitManagerSaveData").find("\"ExitTime\":\"2026-03-01T10:00:00"),
              std::string::npos)
        << "the exit time is taken before the pause's save, so the file already holds it";
    EXPECT_EQ(returns, 0) << "a pause is not a return";

    SetLocalNow(10, 30);
    Pause(false);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(exit->ReturnTime(), At(10, 30));
    EXPECT_EQ(exit->OfflineTime(), TimeSpan::FromMinutes(30));
}

TEST_F(ExitAndSession, TimeAwayIsMeasuredInUtcAcrossZoneAndDaylightChanges) {
    // The zone names use the POSIX sign, so UTC-3 is three hours ahead: 13:30 there is 10:30 UTC,
    // 30 minutes after the exit at 10:00 UTC. In the second case 1:30 EST is 6:30 UTC and 3:30 EDT
    // is 7:30 UTC, one hour, although the wall clocks differ by two.
    struct Case {
        const char* exitZone;
        const char* returnZone;
        DateTime exit, back;
        TimeSpan away;
    } cases[] = {
        // Travelled three hours east during a 30-minute pause.
        {"UTC", "UTC-3", DateTime(2026, 3, 1, 10, 0, 0, DateTimeKind::Local),
         DateTime(2026, 3, 1, 13, 30, 0, DateTimeKind::Local), TimeSpan::FromMinutes(30)},
        // Clocks went forward at 2:00 during the night: 1:30 to 3:30 is one hour.
        {"EST5EDT", "EST5EDT", DateTime(2026, 3, 8, 1, 30, 0, DateTimeKind::Local),
         DateTime(2026, 3, 8, 3, 30, 0, DateTimeKind::Local), TimeSpan::FromHours(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exitZone) + " -> " + c.returnZone);
        ScopedTimeZone exitZone(c.exitZone);
        GameExitManager* exit = GameExitManager::Instance();
        engine::DeviceClock::SetLocalNow(c.exit);
        Pause(true);
        // The zone changes before the clock is set, because the return time is a local time of the
        // new zone.
        ScopedTimeZone returnZone(c.returnZone);
        engine::DeviceClock::SetLocalNow(c.back);
        Pause(false);
        EXPECT_EQ(exit->OfflineTime(), c.away);
        EXPECT_EQ(exit->ExitTime(), c.exit) << "the saved exit stays a local time";
    }
}

TEST_F(ExitAndSession, AColdStartCountsFromThePauseOfTheEarlierRun) {
    ScopedTimeZone zone("EST5EDT"); // the saved local time must come back as the same wall-clock time
    GameExitManager::Instance();
    SetLocalNow(11, 15);
    Pause(true);

    SetLocalNow(14, 15);
    Relaunch();
    // No resume notice is sent in this run. Creating the manager takes the return time itself, so
    // 14:15 minus the saved 11:15 gives the three hours.
    GameExitManager* exit = GameExitManager::Instance();
    EXPECT_EQ(exit->ExitTime(), At(11, 15));
    EXPECT_EQ(exit->OfflineTime(), TimeSpan::FromHours(3)) << "the return at creation is the first one";
}

TEST_F(ExitAndSession, TheDayClockDebugOffsetMovesExitAndReturnAlike) {
    GameExitManager* exit = GameExitManager::Instance();
    Pause(true);
    // The device clock stays at 10:00 throughout. Only the offset moves, so the exit is 10:00, the
    // return 12:00 and the span two hours.
    CommonDateManager::Instance()->AddDebugTime(TimeSpan::FromHours(2));
    Pause(false);
    EXPECT_EQ(exit->ReturnTime(), At(12, 0));
    EXPECT_EQ(exit->OfflineTime(), TimeSpan::FromHours(2));
}

// The first launch of this version over an earlier one: the legacy exit time, in the forms
// the earlier version wrote it, or none.
TEST_F(ExitAndSession, MigrationLaunchTakesTheLegacyExitTimeOrNow) {
    ScopedTimeZone zone("UTC-2"); // POSIX sign: local time is two hours ahead of UTC
    // The clock reads 10:00 local in each case. A time without a zone counts as local (08:00 gives
    // two hours), one ending in Z is UTC and is converted (07:00Z is 09:00, one hour), and ticks
    // are taken as local. Without a usable value the exit falls back to now, so the span is zero.
    struct Case {
        const char* legacy;
        TimeSpan offline;
    };
    const Case cases[] = {
        {R"({"exit_time": "2026-03-01T08:00:00"})", TimeSpan::FromHours(2)},
        {R"({"exit_time": "2026-03-01T07:00:00Z"})", TimeSpan::FromHours(1)},          // 09:00 local
        {R"({"exit_time": {"ticks": 639079542000000000}})", TimeSpan::FromHours(0.5)}, // 09:30
        {R"({"other_key": 1})", TimeSpan::Zero()},
        {"", TimeSpan::Zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legacy);
        // Files saved by the case before would make this an ordinary later launch, and the legacy
        // text would then not be the source of the exit time.
        RemoveAllSaved();
        WriteLegacy(c.legacy);
        Relaunch();
        GameExitManager* exit = GameExitManager::Instance();
        EXPECT_TRUE(QuorvalenSave::Instance()->IsMigrationLaunch());
        EXPECT_EQ(exit->OfflineTime(), c.offline);
    }
}

TEST_F(ExitAndSession, ALostExitFileOnALaterLaunchCountsNoTimeAway) {
    GameExitManager::Instance();
    Pause(true);
    // Only the exit file is lost. The other files from the pause remain, so the relaunch is not a
    // migration and there is no legacy value to fall back on.
    RemoveSaved("GameExitManagerSaveData");
    SetLocalNow(18, 0);
    Relaunch();
    GameExitManager* exit = GameExitManager::Instance();
    EXPECT_FALSE(QuorvalenSave::Instance()->IsMigrationLaunch());
    EXPECT_EQ(exit->OfflineTime(), TimeSpan::Zero()) << "not the span since year 1";
}

TEST_F(ExitAndSession, InGameTimeGrowsOnlyByTheRealTimeBetweenReadsAndCarriesOver) {
    SessionManager* session = SessionManager::Instance();
    Clock().SetNextFrameDuration(30.0);
    Frames(1);
    // Only a baseline; the check below uses the growth after it. The 6 second frame adds 6 / 60 =
    // 0.1 minutes, while the session time holds both frames, 30 + 6 = 36 seconds.
    const float first = session->IngameTimeMinutes();
    Clock().SetNextFrameDuration(6.0);
    Frames(1);
    const float second = session->IngameTimeMinutes();
    EXPECT_NEAR(second - first, 0.1f, 1e-4f);
    EXPECT_NEAR(session->SessionTime(), 36.0f, 0.1f);

    QuorvalenSave::Instance()->SaveAll();
    Relaunch();
    // Fetched again, because the earlier pointer belongs to the run that the relaunch ended.
    session = SessionManager::Instance();
    EXPECT_NEAR(SessionManagerSaveData::IngameTime, second * 60.f, 1e-3f)
        << "the total is saved, not re-counted";
    Clock().SetNextFrameDuration(4.0);
    Frames(1);
    // The saved total is in seconds and second is in minutes, hence the factor of 60. The 4
    // seconds of the new run are added on top of the old total.
    EXPECT_NEAR(session->IngameTimeSeconds(), second * 60.f + 4.f, 0.05f);
}

TEST_F(ExitAndSession, MigrationLaunchReadsTheLegacyTotalsAndSwitches) {
    WriteLegacy(R"({"IngameTimeSeconds": 125.5, "blood_enabled": false, "reward_button_level_number": 7})");
    Relaunch();
    SessionManager::Instance();
    EXPECT_FLOAT_EQ(SessionManagerSaveData::IngameTime, 125.5f);
    EXPECT_FALSE(LocalStatisticsSaveData::BloodEnabled);
    EXPECT_EQ(LocalStatisticsSaveData::RewardButtonLevelNumber, 7);
    // The whole text is compared, so renaming a key, adding a field or changing the order alters
    // the saved format and fails here.
    EXPECT_EQ(SavedText("LocalStatisticsSaveData"), R"({"BloodEnabled":false,"RewardButtonLevelNumber":7})");

    // Without legacy values: no time yet, blood on, no wins counted.
    RemoveAllSaved();
    WriteLegacy("{}");
    Relaunch();
    SessionManager::Instance();
    // The 125.5, false and 7 taken over in the first half must not survive into this launch.
    EXPECT_FLOAT_EQ(SessionManagerSaveData::IngameTime, 0.f);
    EXPECT_TRUE(LocalStatisticsSaveData::BloodEnabled);
    EXPECT_EQ(LocalStatisticsSaveData::RewardButtonLevelNumber, 0);
}

} // namespace
