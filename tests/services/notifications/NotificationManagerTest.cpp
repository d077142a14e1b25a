/*
 * Checks how a reminder gets from a category and a time to the device's notification service, and
 * how arrivals and openings come back to the game's listeners. The manager passes each request to
 * the registrar installed in it: the mock one only logs, the device one holds requests until
 * permission is answered and then schedules them. The fixture starts the device clock at noon and
 * gathers both relayed events in one list. A registrar is installed before anything is registered,
 * and notices from the service reach the listeners only when a later frame drains them on the main
 * thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/device/DeviceClock.h"
#include "platform/device/DeviceFixture.h"
#include "platform/device/notifications/NotificationsStandIn.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "services/notifications/DeviceNotificationRegistrar.h"
#include "services/notifications/NotificationManager.h"

using namespace qv;
using engine::DateTime;
using engine::LocalNotification;
using engine::LogLevel;
using engine::TimeSpan;

namespace {

// A fixed local time makes every expected fire date a plain sum; the local kind is also what the
// service must receive in the end.
DateTime Noon() { return DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Local); }
// Counts from noon, so InMinutes(60, 3, 24) first fires at 13:00 and shows three times, 86400 s
// apart. Without the last argument the repeat interval is zero.
NotificationTimeInfo InMinutes(double minutes, int times = 1, double everyHours = 0) {
    return NotificationTimeInfo(Noon() + TimeSpan::FromSeconds(minutes * 60), times,
                                TimeSpan::FromSeconds(everyHours * 3600));
}

// All texts but the channel and icon names are built from the id, so a mix-up between two
// categories shows. Each call makes a new object with equal content.
std::shared_ptr<NotificationData> Category(const std::string& id) {
    auto data = engine::ScriptableObject::CreateInstance<NotificationData>();
    data->notificationId = id + "_notification";
    data->title = id + " title";
    data->subtitle = id + " subtitle";
    data->body = "Come back for your " + id;
    data->categoryIdentifier = id;
    data->data = "payload-" + id;
    data->showBadge = true;
    data->channelName = "reminders";
    data->channelDescription = "Reminders to play";
    data->largeIconId = "icon_1";
    data->smallIconId = "icon_0";
    return data;
}

class Notifications : public qvtest::DeviceFixture {
protected:
    void SetUp() override {
        qvtest::DeviceFixture::SetUp();
        // Set after the base fixture is ready, and before any manager or service of the test reads
        // the time.
        engine::DeviceClock::SetLocalNow(Noon());
    }
    void TearDown() override {
        // The clock is shared by the whole process, so it must go back to the system's time or
        // later tests would run at this fixed noon.
        engine::DeviceClock::UseSystemClock();
        qvtest::DeviceFixture::TearDown();
    }

    // A manager with the "daily" and "chest" categories, recording what it relays.
    NotificationManager* Manager() {
        // The component belongs to its game object: once that is destroyed, the returned pointer
        // must not be used again.
        auto* manager = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        manager->dataProvider.localCategories = {Category("daily"), Category("chest")};
        manager->dataProvider.Initialize();
        // Both events go into one list with a prefix, so a test sees which one was raised, how
        // often and in what order. An event with no category and no data reads "launch::".
        manager->AppLaunchFromPushDetected.Subscribe(
            [this](const std::string& c, const std::string& d) { relayed.push_back("launch:" + c + ":" + d); });
        manager->RuntimePushDetected.Subscribe(
            [this](const std::string& c, const std::string& d) { relayed.push_back("runtime:" + c + ":" + d); });
        return manager;
    }
    // The device's service with a permission dialog the player answers after 0.1 s.
    std::shared_ptr<engine::NotificationsStandIn> Service(bool userGrants = true) {
        engine::NotificationsStandInSettings settings;
        // Waits of 0.3 s in the tests are there to get past this answer; a request made sooner
        // finds the dialog still open.
        settings.permission = engine::StandInAnswer::After(0.1f);
        settings.userGrants = userGrants;
        settings.pollSeconds = 0.5f;
        return std::make_shared<engine::NotificationsStandIn>(settings);
    }

    std::vector<std::string> relayed;
};

TEST_F(Notifications, TheMockRegistrarSchedulesNothingAndReportsEmptyEventsWhenItStarts) {
    NotificationManager* manager = Manager();
    // A registrar installed after listeners subscribed shows what creation raises unseen.
    manager->InstallRegistrar(std::make_shared<MockNotificationRegistrar>());
    // The mock reports both events as it is installed, with empty category and data, so listeners
    // must cope with an empty category.
    EXPECT_EQ(relayed, (std::vector<std::string>{"launch::", "runtime::"}));

    struct Case {
        const char* category;
        std::vector<std::pair<LogLevel, std::string>> logged;
    };
    // An unknown category adds a warning but does not stop the request: the registrar is still
    // called and logs its own error after it.
    const Case cases[] = {
        {"daily", {{LogLevel::Error, "NOTIFICATIONS WORK ONLY ON IOS AND ANDROID"}}},
        {"missing",
         {{LogLevel::Warning, "Trying to find category: missing that doesn't exist in config"},
          {LogLevel::Error, "NOTIFICATIONS WORK ONLY ON IOS AND ANDROID"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        // A capture for each case, so that entries from the case before are not counted.
        engine::LogCapture log;
        manager->RegisterNotification(c.category, InMinutes(10));
        std::vector<std::pair<LogLevel, std::string>> logged;
        for (const auto& e : log.Entries()) logged.emplace_back(e.level, e.message);
        EXPECT_EQ(logged, c.logged);
    }
    // With the mock installed, clearing, checking for a launch and losing focus raise nothing, so
    // the list keeps the two entries from the start.
    manager->ClearPushCategoryData("daily");
    manager->CheckAppLaunchFromPush();
    manager->OnApplicationFocus(false);
    EXPECT_EQ(relayed.size(), 2u);
}

TEST_F(Notifications, TimesToShowBelowTwoMeanOnce) {
    // Negative counts and zero are raised to 1 when the time info is built; from 1 upwards the
    // count is kept as given.
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 5}};
    for (const auto& [given, stored] : cases)
        EXPECT_EQ(NotificationTimeInfo(Noon(), given, TimeSpan::FromSeconds(60)).TimesToShowCount, stored) << given;
}

TEST_F(Notifications, TheFirstManagerStaysTheInstanceAndIsForgottenWhenDestroyed) {
    NotificationManager* first = Manager();
    NotificationManager* second = Manager();
    EXPECT_EQ(NotificationManager::I(), first);
    // Destroy takes effect with the next frame, so one has to run before the instance is checked.
    engine::Destroy(first->gameObject());
    Frames(1);
    // The second manager is still alive here but does not move up; the place stays empty until a
    // new manager is created, as the third one shows.
    EXPECT_EQ(NotificationManager::I(), nullptr) << "never a dangling manager";
    NotificationManager* third = Manager();
    EXPECT_EQ(NotificationManager::I(), third);
    (void)second;
}

// The part of a scheduled notification that the table below compares. The defaulted comparison
// covers all four members, so a wrong repeat fails as surely as a wrong date.
struct Scheduled {
    std::string category;
    DateTime fireDate;
    int timesToShow;
    TimeSpan repeat;
    bool operator==(const Scheduled&) const = default;
};

TEST_F(Notifications, TheDeviceRegistrarSchedulesAndClearsCategoriesOnTheService) {
    // The time is used for Schedule only; a Clear step leaves it at its default.
    struct Step {
        enum Kind { Schedule, Clear } kind;
        std::string category;
        NotificationTimeInfo time;
    };
    struct Case {
        const char* name;
        bool userGrants;
        std::vector<Step> steps;
        std::vector<Scheduled> scheduled;
    };
    const TimeSpan day = TimeSpan::FromSeconds(24 * 3600);
    // Expected lists are in the service's order, the earliest fire date first. InMinutes(5, 0, 24)
    // gives 300 s after noon and a count raised from 0 to 1, while the day's interval is kept.
    // Clearing "chest" removes both of its entries, at 30 and at 90 minutes.
    const Case cases[] = {
        {"once", true, {{Step::Schedule, "daily", InMinutes(60)}}, {{"daily", Noon() + TimeSpan::FromSeconds(3600), 1, {}}}},
        {"repeated daily three times",
         true,
         {{Step::Schedule, "daily", InMinutes(60, 3, 24)}},
         {{"daily", Noon() + TimeSpan::FromSeconds(3600), 3, day}}},
        {"a count below two shows once",
         true,
         {{Step::Schedule, "daily", InMinutes(5, 0, 24)}},
         {{"daily", Noon() + TimeSpan::FromSeconds(300), 1, day}}},
        {"in fire-date order",
         true,
         {{Step::Schedule, "daily", InMinutes(60)}, {Step::Schedule, "chest", InMinutes(30)}},
         {{"chest", Noon() + TimeSpan::FromSeconds(1800), 1, {}}, {"daily", Noon() + TimeSpan::FromSeconds(3600), 1, {}}}},
        {"clearing one category keeps the other",
         true,
         {{Step::Schedule, "daily", InMinutes(60)},
          {Step::Schedule, "chest", InMinutes(30)},
          {Step::Schedule, "chest", InMinutes(90)},
          {Step::Clear, "chest", {}}},
         {{"daily", Noon() + TimeSpan::FromSeconds(3600), 1, {}}}},
        {"a cleared category can be scheduled again",
         true,
         {{Step::Schedule, "chest", InMinutes(30)}, {Step::Clear, "chest", {}}, {Step::Schedule, "chest", InMinutes(45)}},
         {{"chest", Noon() + TimeSpan::FromSeconds(2700), 1, {}}}},
        {"a category missing from the configuration", true, {{Step::Schedule, "missing", InMinutes(60)}}, {}},
        {"the player refuses notifications", false, {{Step::Schedule, "daily", InMinutes(60)}}, {}},
    };
    for (const auto& c : cases) {
        // Requests made while the permission dialog is open wait for the player's answer.
        for (const bool beforeAnswer : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (beforeAnswer ? ", before the answer" : ", after the answer"));
            // Eight cases run twice each; clearing the device folder keeps what one round left on
            // disk from reaching the next.
            std::filesystem::remove_all(folder / "device");
            auto service = Service(c.userGrants);
            NotificationManager* manager = Manager();
            manager->InstallRegistrar(std::make_shared<DeviceNotificationRegistrar>(service));
            // Past the 0.1 s of the dialog, so the steps meet a given answer. In the other round
            // they run while it is still open and have to be held back.
            if (!beforeAnswer) Seconds(0.3);
            for (const auto& step : c.steps) {
                if (step.kind == Step::Schedule)
                    manager->RegisterNotification(step.category, step.time);
                else
                    manager->ClearPushCategoryData(step.category);
            }
            // Gives the answer time to arrive in the round that did not wait, so held requests are
            // scheduled or dropped before the list is read.
            Seconds(0.3);
            std::vector<Scheduled> scheduled;
            for (const auto& n : service->Scheduled())
                scheduled.push_back({n.categoryIdentifier, n.fireDate, n.timesToShow, n.repeatInterval});
            // Both rounds share one expected list, so clearing a category must also remove
            // requests that are still waiting for permission.
            EXPECT_EQ(scheduled, c.scheduled);
            // The manager has to be gone before the next round makes its own, or the old one would
            // stay the instance.
            engine::Destroy(manager->gameObject());
            Frames(1);
        }
    }
}

TEST_F(Notifications, ACategorysTextsReachTheService) {
    auto service = Service();
    NotificationManager* manager = Manager();
    manager->InstallRegistrar(std::make_shared<DeviceNotificationRegistrar>(service));
    Seconds(0.3);
    manager->RegisterNotification("chest", InMinutes(30));
    ASSERT_EQ(service->Scheduled().size(), 1u);
    // Scheduled() returns its list by value, so the entry is copied out; a reference into the
    // temporary would dangle.
    const LocalNotification n = service->Scheduled()[0];
    // A second object built from the same id gives the expected texts without reading them back
    // from the manager under test.
    const NotificationInfo expected = Category("chest")->GetInfo();
    EXPECT_EQ(n.title, expected.Title);
    EXPECT_EQ(n.subtitle, expected.Subtitle);
    EXPECT_EQ(n.body, expected.Body);
    EXPECT_EQ(n.data, expected.Data);
    EXPECT_TRUE(n.showBadge);
    EXPECT_EQ(n.channelName, expected.ChannelName);
    EXPECT_EQ(n.channelDescription, expected.ChannelDescription);
    EXPECT_EQ(n.largeIconId, expected.LargeIconId);
    EXPECT_EQ(n.smallIconId, expected.SmallIconId);
    EXPECT_EQ(n.fireDate.Kind(), engine::DateTimeKind::Local);
}

TEST_F(Notifications, ArrivalsAndLaunchesReachTheManagersListenersOnceOnTheMainThread) {
    auto service = Service();
    NotificationManager* manager = Manager();
    manager->InstallRegistrar(std::make_shared<DeviceNotificationRegistrar>(service));
    Seconds(0.3);
    manager->RegisterNotification("daily", InMinutes(1));
    manager->RegisterNotification("chest", InMinutes(2));

    // 61 seconds bring the clock past "daily", due after one minute, but not to "chest", due after
    // two.
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(61));
    // Polling by hand finds the due notification at once, with no frame run that could already
    // deliver it.
    service->Poll();
    EXPECT_TRUE(relayed.empty()) << "the notice waits for the main thread's next drain";
    Frames(1);
    EXPECT_EQ(relayed, (std::vector<std::string>{"runtime:daily:payload-daily"}));

    // In the background the next one goes to the tray; the player opens the app from it.
    relayed.clear();
    manager->OnApplicationFocus(false);
    // Another 60 seconds make 121 in all, just past the two minutes of "chest".
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(60));
    service->Poll();
    ASSERT_EQ(service->Tray().size(), 1u);
    ASSERT_TRUE(service->OpenFromTray(service->Tray()[0].id));
    manager->OnApplicationFocus(true);
    // Asked twice with a frame in between, yet the launch is relayed once. The list also holds no
    // runtime entry for "chest", as it arrived in the background.
    manager->CheckAppLaunchFromPush();
    Frames(1);
    manager->CheckAppLaunchFromPush();
    EXPECT_EQ(relayed, (std::vector<std::string>{"launch:chest:payload-chest"}));
}

// A service whose notices come from a thread of its own, as a real binding's may.
class ThreadedService : public engine::ILocalNotifications {
public:
    // The answer is kept, not given, so the test decides when the player answers, from which
    // thread, or whether at all.
    void RequestPermission(std::function<void(bool)> done) override { answer = std::move(done); }
    bool PermissionGranted() const override { return granted; }
    // Ids are the list's size after adding, so the first notification gets 1. Permission is not
    // checked here: whatever the registrar passes on too early would show up in the list.
    int Schedule(const LocalNotification& n) override {
        scheduled.push_back(n);
        return static_cast<int>(scheduled.size());
    }
    bool Cancel(int) override { return false; }
    int CancelCategory(const std::string&) override { return 0; }
    std::vector<LocalNotification> Scheduled() const override { return scheduled; }
    void SetListener(engine::NotificationListener l) override { listener = std::move(l); }
    std::optional<LocalNotification> LaunchNotification() const override { return std::nullopt; }
    void OnApplicationFocused(bool) override {}

    // The work runs on another thread, but the join means it has finished when this returns, so
    // the test can read the plain members below without a lock.
    void FromWorker(const std::function<void()>& work) { std::thread(work).join(); }

    bool granted = false;
    std::function<void(bool)> answer;
    engine::NotificationListener listener;
    std::vector<LocalNotification> scheduled;
};

TEST_F(Notifications, AnswersFromAnotherThreadWaitForTheMainThreadAndNeverReachAGoneManager) {
    auto service = std::make_shared<ThreadedService>();
    NotificationManager* manager = Manager();
    manager->InstallRegistrar(std::make_shared<DeviceNotificationRegistrar>(service));
    ASSERT_TRUE(service->answer) << "permission is asked when the registrar starts";
    // Registered while the question is open, so it has to wait with the registrar and must not
    // reach the service yet.
    manager->RegisterNotification("daily", InMinutes(5));

    LocalNotification arrived;
    arrived.id = 7;
    arrived.categoryIdentifier = "daily";
    arrived.data = "payload-daily";
    service->FromWorker([&] {
        // Set before the answer is given, so the service's own state already agrees with what the
        // callback says.
        service->granted = true;
        service->answer(true);
        service->listener.onReceived(arrived);
    });
    // The worker has finished, yet neither its answer nor the arrival has had any effect: both
    // wait for the frame below.
    EXPECT_TRUE(service->scheduled.empty());
    EXPECT_TRUE(relayed.empty());
    Frames(1);
    EXPECT_EQ(service->scheduled.size(), 1u) << "what waited for permission is scheduled once it is granted";
    EXPECT_EQ(relayed, (std::vector<std::string>{"runtime:daily:payload-daily"}));

    // Posted, then the manager goes before the main thread drains it.
    auto onOpened = service->listener.onOpened;
    service->FromWorker([&] { onOpened(arrived); });
    // Destroyed at once, not at the next frame, so the posted notice is still waiting when its
    // manager is gone. The frame after it must drop the notice without touching the manager.
    engine::DestroyImmediate(manager->gameObject());
    Frames(1);
    service->FromWorker([&] { onOpened(arrived); }); // and once it is gone
    Frames(1);
    // The one entry is the arrival from before; neither of the two openings was relayed.
    EXPECT_EQ(relayed.size(), 1u);
    EXPECT_FALSE(service->listener.onReceived) << "the disposed registrar stopped listening";
}

TEST_F(Notifications, APermissionDialogThatNeverAnswersDropsTheWaitingNotificationsAtItsTimeOut) {
    auto service = std::make_shared<ThreadedService>();
    NotificationManager* manager = Manager();
    manager->InstallRegistrar(std::make_shared<DeviceNotificationRegistrar>(service));
    manager->RegisterNotification("daily", InMinutes(5));
    engine::LogCapture log;
    // One second beyond the limit. The capture starts after the registration, and exactly one
    // warning is expected for the whole wait.
    Seconds(DeviceNotificationRegistrar::PermissionTimeoutSeconds + 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "gave no answer in time"), 1);
    service->granted = true;
    // The callback is still held by the service and can be called at any time, so a late yes must
    // find nothing left to schedule.
    service->answer(true); // too late: nothing is scheduled behind the player's back
    Frames(1);
    EXPECT_TRUE(service->scheduled.empty());
}

} // namespace
