#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/DeviceClock.h"
#include "platform/device/notifications/NotificationsStandIn.h"
#include "platform/engine/basics/Log.h"
#include "DeviceFixture.h"

using namespace engine;

namespace {

class NotificationsStandInTest : public qvtest::DeviceFixture {
protected:
    void SetUp() override {
        qvtest::DeviceFixture::SetUp();
        // Fire dates are computed from Noon(), so the clock must start exactly there for "in 5
        // minutes" to mean 12:05.
        DeviceClock::SetLocalNow(Noon());
    }
    void TearDown() override {
        // The override is static state of DeviceClock and outlives the fixture object, so it has
        // to be undone here or later tests would run on the fixed date.
        DeviceClock::UseSystemClock();
        qvtest::DeviceFixture::TearDown();
    }
    static DateTime Noon() { return DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Local); }

    // The offset counts from Noon(), not from the current clock: once Minutes(9) has passed, a
    // notice built with 5 is already overdue. Notice("daily", 5, 3, 24) fires at 12:05, shows
    // three times a day apart and carries "payload-daily".
    static LocalNotification Notice(const std::string& category, double inMinutes, int times = 1, double everyHours = 0) {
        LocalNotification n;
        n.title = category + " title";
        n.body = "Come back";
        n.categoryIdentifier = category;
        n.data = "payload-" + category;
        n.smallIconId = "icon_0";
        n.fireDate = Noon() + TimeSpan::FromSeconds(inMinutes * 60);
        n.timesToShow = times;
        n.repeatInterval = TimeSpan::FromSeconds(everyHours * 3600);
        return n;
    }

    // A stand-in with permission granted, listening.
    std::unique_ptr<NotificationsStandIn> Permitted(NotificationsStandInSettings settings = {}) {
        // Replaces any permission answer the caller put in the settings. The dialog answers after
        // 0.1 s, inside the 0.2 s waited below, so the callback has run before its captured local
        // goes out of scope.
        settings.permission = StandInAnswer::After(0.1f);
        auto service = std::make_unique<NotificationsStandIn>(settings);
        bool granted = false;
        service->RequestPermission([&](bool g) { granted = g; });
        Seconds(0.2);
        EXPECT_TRUE(granted);
        Listen(*service);
        return service;
    }
    // Received notices are logged by category and opened ones by payload, so an assertion can tell
    // both the route and which fields came through.
    void Listen(NotificationsStandIn& service) {
        NotificationListener l;
        l.onReceived = [this](const LocalNotification& n) { events.push_back("received:" + n.categoryIdentifier); };
        l.onOpened = [this](const LocalNotification& n) { events.push_back("opened:" + n.data); };
        service.SetListener(l);
    }
    // Moves the date in one jump, then runs the engine long enough for the service to look at it.
    // Calls add up: Minutes(9) and Minutes(1) reach 12:10, and Minutes(0) just gives the service a
    // chance to poll.
    void Minutes(double minutes) {
        DeviceClock::Advance(TimeSpan::FromSeconds(minutes * 60));
        Seconds(1.1); // one poll
    }

    std::vector<std::string> events;
};

TEST_F(NotificationsStandInTest, PermissionIsAskedOnceAndRememberedAndWithoutItNothingIsScheduled) {
    struct Case {
        const char* name;
        StandInAnswer dialog;
        bool userGrants;
        bool granted;
        bool remembered;
    };
    const Case cases[] = {
        {"granted", StandInAnswer::After(0.5f), true, true, true},
        {"denied", StandInAnswer::After(0.5f), false, false, true},
        {"dialog never answered", StandInAnswer::Never(3.f), true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the answer the previous case left on disk; otherwise the second case would get
        // the first one's remembered grant without a dialog.
        std::filesystem::remove_all(folder / "device");
        NotificationsStandInSettings settings;
        settings.permission = c.dialog;
        settings.userGrants = c.userGrants;
        std::vector<bool> answers;
        {
            NotificationsStandIn service(settings);
            EXPECT_EQ(service.Schedule(Notice("daily", 5)), 0) << "not permitted yet";
            service.RequestPermission([&](bool g) { answers.push_back(g); });
            service.RequestPermission([&](bool g) { answers.push_back(g); }); // one dialog answers both
            // Longer than the slowest case, the dialog that gives up after 3 s. That time-out
            // reaches the callers as "not granted" even though the user would have agreed.
            Seconds(3.1);
            EXPECT_EQ(answers, (std::vector<bool>{c.granted, c.granted}));
            EXPECT_EQ(service.Schedule(Notice("daily", 5)) > 0, c.granted);
        }
        // In the denied case the user would now say yes, so a false answer below can only come
        // from the stored one.
        settings.userGrants = !c.userGrants; // would answer otherwise if asked again
        NotificationsStandIn next(settings);
        answers.clear();
        next.RequestPermission([&](bool g) { answers.push_back(g); });
        // Far shorter than any dialog in the table, so an answer within this time was not asked
        // for again.
        Seconds(0.05);
        EXPECT_EQ(answers.size(), c.remembered ? 1u : 0u) << "a remembered answer comes at once";
        if (c.remembered) {
            EXPECT_EQ(answers[0], c.granted);
        }
    }
}

TEST_F(NotificationsStandInTest, ScheduledAreListedInFireOrderCancelledAndKeptAcrossRuns) {
    {
        auto service = Permitted();
        // Scheduled at 60, 5 and 30 minutes on purpose: the list must come back as 5, 30, 60,
        // which is neither the order of the calls nor that of the ids.
        const int late = service->Schedule(Notice("daily", 60));
        const int soon = service->Schedule(Notice("offer", 5));
        const int other = service->Schedule(Notice("daily", 30));
        ASSERT_TRUE(late > 0 && soon > 0 && other > 0);
        EXPECT_NE(late, soon);
        auto listed = service->Scheduled();
        ASSERT_EQ(listed.size(), 3u);
        EXPECT_EQ(listed[0].id, soon);
        EXPECT_EQ(listed[1].id, other);
        EXPECT_EQ(listed[2].id, late);
        EXPECT_EQ(listed[0].data, "payload-offer");

        EXPECT_TRUE(service->Cancel(soon));
        // The first cancel removed the id, so the second finds nothing and reports false.
        EXPECT_FALSE(service->Cancel(soon));
        EXPECT_EQ(service->CancelCategory("missing"), 0);
        // Leaves daily at 30 and 60 minutes and offer at 90 for the next run to find.
        service->Schedule(Notice("offer", 90));
    }
    NotificationsStandIn next; // the system kept them
    auto listed = next.Scheduled();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].categoryIdentifier, "daily");
    EXPECT_EQ(listed[2].categoryIdentifier, "offer");
    EXPECT_EQ(listed[2].fireDate, Noon() + TimeSpan::FromSeconds(90 * 60));
    // The result is the number removed, here the notices at 30 and 60 minutes.
    EXPECT_EQ(next.CancelCategory("daily"), 2);
    const int fresh = next.Schedule(Notice("later", 1));
    // The list was taken before the cancel, so the new id is compared with the cancelled ones too.
    for (const auto& n : listed) EXPECT_NE(fresh, n.id) << "ids are not reused across runs";
}

TEST_F(NotificationsStandInTest, BadRequestsAreRefused) {
    auto service = Permitted();
    LocalNotification empty = Notice("daily", 5);
    empty.title.clear();
    empty.body.clear();
    LogCapture capture;
    EXPECT_EQ(service->Schedule(empty), 0);
    EXPECT_EQ(service->Schedule(Notice("daily", 5, 3, 0)), 0) << "repeats need an interval";
    EXPECT_EQ(capture.Count(LogLevel::Warning, "refused"), 2);
    // Zero showings is corrected to one instead of being refused, and needs no interval because
    // nothing repeats.
    LocalNotification once = Notice("daily", 5, 0);
    const int id = service->Schedule(once);
    ASSERT_GT(id, 0);
    EXPECT_EQ(service->Scheduled().at(0).timesToShow, 1) << "fewer than two showings means one";
}

TEST_F(NotificationsStandInTest, DueNotificationsReachTheAppInFrontOrTheTrayFromWhichThePlayerOpensTheApp) {
    auto service = Permitted();
    service->Schedule(Notice("daily", 10));
    const int tray = service->Schedule(Notice("offer", 20));
    Minutes(9);
    EXPECT_TRUE(events.empty());
    Minutes(1);
    EXPECT_EQ(events, std::vector<std::string>{"received:daily"});

    // From here a due notice no longer reaches onReceived; it waits in the tray until it is opened
    // by its id.
    service->OnApplicationFocused(false);
    Minutes(10);
    EXPECT_EQ(events.size(), 1u) << "in the background it goes to the tray";
    ASSERT_EQ(service->Tray().size(), 1u);
    // Lying in the tray does not count as a launch; the launch notification is set by opening one.
    EXPECT_FALSE(service->LaunchNotification());
    EXPECT_FALSE(service->OpenFromTray(tray + 100));
    EXPECT_TRUE(service->OpenFromTray(tray));
    EXPECT_EQ(events.back(), "opened:payload-offer");
    ASSERT_TRUE(service->LaunchNotification());
    EXPECT_EQ(service->LaunchNotification()->id, tray);
    EXPECT_TRUE(service->Tray().empty());
    EXPECT_TRUE(service->Scheduled().empty());
}

TEST_F(NotificationsStandInTest, RepeatsMoveOnByTheirIntervalAndAClockJumpShowsOnce) {
    auto service = Permitted();
    // Due at once, with showings at noon, +24 h and +48 h. The first leaves two showings and moves
    // the fire date on by one interval; the jump of 72 h then passes both others, which produce
    // one event and empty the schedule.
    service->Schedule(Notice("daily", 0, 3, 24));
    Minutes(0);
    EXPECT_EQ(events.size(), 1u);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].timesToShow, 2);
    EXPECT_EQ(service->Scheduled()[0].fireDate, Noon() + TimeSpan::FromSeconds(24 * 3600));
    Minutes(3 * 24 * 60); // the player moved the clock three days on
    EXPECT_EQ(events.size(), 2u) << "both remaining showings fell due together: shown once";
    EXPECT_TRUE(service->Scheduled().empty());
}

TEST_F(NotificationsStandInTest, AListenerThatDropsTheServiceAndABrokenFileAreSurvived) {
    auto service = Permitted();
    service->Schedule(Notice("daily", 1));
    // Due at the same moment as the first, so the service has another notice to deliver when the
    // listener destroys it. A second "received" would mean it carried on after its own end.
    service->Schedule(Notice("offer", 1));
    NotificationListener l;
    l.onReceived = [&](const LocalNotification&) {
        events.push_back("received");
        service.reset();
    };
    service->SetListener(l);
    Minutes(1);
    EXPECT_EQ(events, std::vector<std::string>{"received"});
    EXPECT_FALSE(service);

    // Valid JSON with two bad entries, an id that is text and an element that is no object. Each
    // is logged as malformed and dropped, and the service still starts.
    std::ofstream(folder / "device" / "notifications.json", std::ios::trunc) << "{\"scheduled\": [{\"id\": \"x\"}, 5]}";
    // Starts before the service is built, because the file is read and its errors logged in the
    // constructor.
    LogCapture capture;
    NotificationsStandIn next;
    EXPECT_EQ(capture.Count(LogLevel::Error, "malformed"), 2);
    EXPECT_TRUE(next.Scheduled().empty());
}

} // namespace
