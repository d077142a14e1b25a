/*
 * Drives CommonDateManager with a device clock set by the test, and checks its day event,
 * countdown and debug offset. The device clock and the frame clock move separately: a test changes
 * the date first and then calls Tick, which runs the refresh that notices the change. The debug
 * offset is static save data, so it is reset between tests and has to be saved before a relaunch
 * can restore it.
 */
#include <gtest/gtest.h>

#include "services/CommonDateManager.h"
#include "services/CommonDateSaveData.h"
#include "support/SavedServicesFixture.h"

using namespace qv;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

class DayClock : public qvtest::SavedServicesFixture {
protected:
    void ResetStatics() override {
        // These are static, so an offset left by one test would shift the date seen by the next.
        CommonDateSaveData::IsDebug = false;
        CommonDateSaveData::DebugOffset = TimeSpan::Zero();
    }
    // One real second of frames: the hub's 1 s tick runs the refresh.
    void Tick() {
        Clock().SetNextFrameDuration(1.0);
        Frames(1);
    }
};

TEST_F(DayClock, MidnightRaisesTheDayEventOnceAndRestartsTheCountdown) {
    engine::DeviceClock::SetLocalNow(DateTime(2026, 3, 1, 23, 59, 59, 500, DateTimeKind::Local));
    CommonDateManager* clock = CommonDateManager::Instance();
    int days = 0;
    clock->OnDayChanged.Subscribe([&] { ++days; });
    // From 23:59:59.500 to midnight is 500 ms.
    EXPECT_EQ(clock->NextDayTimer.Value(), TimeSpan::FromMilliseconds(500));
    EXPECT_EQ(clock->NextDay(), DateTime(2026, 3, 2, DateTimeKind::Local));

    engine::DeviceClock::Advance(TimeSpan::FromSeconds(1));
    Tick();
    // The second tick moves no device time; it shows that the same midnight is not reported twice.
    Tick();
    EXPECT_EQ(days, 1);
    // The device clock now reads 00:00:00.500 on the 2nd, half a second into the new day.
    EXPECT_EQ(clock->NextDayTimer.Value(), TimeSpan::FromHours(24) - TimeSpan::FromMilliseconds(500));
    EXPECT_EQ(clock->Today(), DateTime(2026, 3, 2, DateTimeKind::Local));
}

TEST_F(DayClock, ADebugJumpRaisesOneDayEventAndClearingKeepsTheJumpedMidnight) {
    CommonDateManager* clock = CommonDateManager::Instance(); // 10:00 on the 1st
    int days = 0;
    clock->OnDayChanged.Subscribe([&] { ++days; });
    clock->AddDebugTime(TimeSpan::FromHours(25));
    // 10:00 on the 1st plus 25 hours is 11:00 on the 2nd, read before a tick has run.
    EXPECT_EQ(clock->Now(), DateTime(2026, 3, 2, 11, 0, 0, DateTimeKind::Local)) << "at once";
    Tick();
    EXPECT_EQ(days, 1) << "one event for a jump past midnight";
    EXPECT_EQ(clock->NextDayDate(), DateTime(2026, 3, 3, DateTimeKind::Local));

    clock->ClearDebug();
    EXPECT_EQ(clock->Now(), DateTime(2026, 3, 1, 10, 0, 0, DateTimeKind::Local));
    Tick();
    // From 10:00 on the 1st there are 14 hours to the first midnight and 24 more to the start of
    // the 3rd.
    EXPECT_EQ(clock->NextDayTimer.Value(), TimeSpan::FromHours(38)) << "still counting to the 3rd";
    EXPECT_EQ(days, 1);
}

TEST_F(DayClock, TheDebugOffsetSurvivesARestart) {
    CommonDateManager::Instance()->AddDebugTime(TimeSpan::FromDays(3));
    // Offsets add up: 3 days and then 5 minutes turn 10:00 on the 1st into 10:05 on the 4th.
    CommonDateManager::Instance()->AddDebugTime(TimeSpan::FromMinutes(5));
    QuorvalenSave::Instance()->SaveAll();
    Relaunch();
    EXPECT_EQ(CommonDateManager::Instance()->Now(), DateTime(2026, 3, 4, 10, 5, 0, DateTimeKind::Local));
}

} // namespace
