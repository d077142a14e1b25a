#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/system/SystemStandIns.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/SystemInfo.h"
#include "DeviceFixture.h"

using namespace engine;

namespace {

using SystemStandIns = qvtest::DeviceFixture;

TEST_F(SystemStandIns, ReachabilityFollowsItsScheduleAndTheTest) {
    ReachabilityStandInSettings settings;
    settings.start = 2;
    settings.schedule = {{1.f, 1}, {2.f, 0}, {3.f, 7}};
    LogCapture capture;
    ReachabilityStandIn network(settings);
    EXPECT_EQ(capture.Count(LogLevel::Error, "no reachability"), 1) << "a value that is no reachability is named";
    EXPECT_EQ(network.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(1.05);
    EXPECT_EQ(network.Current(), NetworkReachability::ReachableViaCarrierDataNetwork) << "Wi-Fi gone, mobile data left";
    Seconds(1.0);
    EXPECT_EQ(network.Current(), NetworkReachability::NotReachable);
    // A value set by hand holds until the next entry of the schedule, which replaces it about a
    // second later.
    network.Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(network.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(1.0);
    EXPECT_EQ(network.Current(), NetworkReachability::NotReachable) << "the unknown value reads as none";
}

TEST_F(SystemStandIns, UrlOpenerRecordsWhatAPhoneWouldOpenAndRefusesTheRest) {
    UrlOpenerStandIn urls;
    // Scheme names are matched without regard to case, and must start with a letter. Web addresses
    // need both slashes and a host, while mailto does without them. Blanks and line breaks are
    // refused wherever they stand, and so are schemes such as file and javascript.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"market://details?id=org.example.game", true},
        {"mailto:support@example.org", true},
        {"", false},
        {"example.org/no-scheme", false},
        {"file:///data/data/secret.db", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://exa\nmple.org", false},
        {"https:///no-host", false},
        {"https:example.org", false},
        {"1http://example.org", false},
    };
    std::vector<std::string> expected;
    for (const auto& [url, opens] : cases) {
        EXPECT_EQ(urls.Open(url), opens) << url;
        // Refused addresses must leave no trace in the record, and accepted ones are kept as given
        // and in order.
        if (opens) expected.push_back(url);
    }
    EXPECT_EQ(urls.Opened(), expected);
}

TEST_F(SystemStandIns, AdvertisingIdIsKeptAcrossRunsUntilResetAndZeroedWhenTrackingIsLimited) {
    IdentityStandInSettings settings;
    std::vector<std::string> answers;
    // Turns each answer into one string: the id, the id with ":limited", or "error:" and the
    // reason. The list grows by one per answer, so the fixed indexes below follow the order of the
    // requests.
    auto ask = [&](IdentityStandIn& identity) {
        identity.RequestAdvertisingId([&](bool ok, const AdvertisingIdInfo& info, const std::string& error) {
            answers.push_back(ok ? info.id + (info.limitAdTracking ? ":limited" : "") : "error:" + error);
        });
    };
    std::string first;
    {
        IdentityStandIn identity(settings);
        ask(identity);
        Seconds(0.2);
        EXPECT_TRUE(answers.empty()) << "the lookup takes a moment";
        Seconds(0.2);
        ASSERT_EQ(answers.size(), 1u);
        first = answers[0];
        EXPECT_EQ(first.size(), 36u);
        // In the 8-4-4-4-12 text form of a UUID, index 14 is the first character of the third
        // group, which holds the version; 4 marks a random one.
        EXPECT_EQ(first[14], '4');
    }
    IdentityStandIn identity(settings);
    ask(identity);
    Seconds(0.4);
    EXPECT_EQ(answers.at(1), first) << "a new run sees the same id";
    identity.ResetAdvertisingId();
    ask(identity);
    Seconds(0.4);
    EXPECT_NE(answers.at(2), first);
    EXPECT_EQ(answers.at(2).size(), 36u);

    settings.limitAdTracking = true;
    identity.SetSettings(settings);
    ask(identity);
    Seconds(0.4);
    EXPECT_EQ(answers.at(3), "00000000-0000-0000-0000-000000000000:limited");

    settings.advertisingId = StandInAnswer::Failing(0.1f, "no play services");
    // Each request keeps the settings that were current when it was made. The first fails after
    // 0.1 s although the settings change right after it, and the second waits for its own time-out
    // of 2 s.
    identity.SetSettings(settings);
    ask(identity);
    settings.advertisingId = StandInAnswer::Never(2.f);
    identity.SetSettings(settings);
    ask(identity);
    Seconds(0.2);
    EXPECT_EQ(answers.at(4), "error:no play services");
    EXPECT_EQ(answers.size(), 5u);
    Seconds(2.0);
    EXPECT_EQ(answers.at(5), "error:timed out");
}

TEST_F(SystemStandIns, LocaleIsTheContentsOrElseTheHosts) {
    SystemInfo::SetDeviceLocale("pt-BR");
    EXPECT_EQ(IdentityStandIn().Locale(), "pt-BR");
    IdentityStandInSettings settings;
    settings.locale = "ar-EG";
    EXPECT_EQ(IdentityStandIn(settings).Locale(), "ar-EG");
    SystemInfo::ResetToHost();
}

TEST_F(SystemStandIns, CloudServicesStartOnceAnsweringEveryCallerAndRefuseAnEmptyEnvironment) {
    struct Case {
        const char* name;
        StandInAnswer answer;
        std::string environment;
        double answeredBy;
        std::string expected;
        CloudServicesState after;
    };
    // The fourth number is when the answer is due. A failed or silent start goes back to
    // Uninitialized, and an empty environment is refused with the answer due right away.
    const Case cases[] = {
        {"started", StandInAnswer::After(0.5f), "production", 0.5, "ok", CloudServicesState::Initialized},
        {"failed", StandInAnswer::Failing(0.5f, "no network"), "production", 0.5, "no network",
         CloudServicesState::Uninitialized},
        {"silent", StandInAnswer::Never(4.f), "production", 4.0, "timed out", CloudServicesState::Uninitialized},
        {"no environment", StandInAnswer::After(0.5f), "", 0.0, "the environment name is empty",
         CloudServicesState::Uninitialized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloudServicesStandIn cloud({c.answer});
        std::vector<std::string> answers;
        auto done = [&](bool ok, const std::string& error) { answers.push_back(ok ? "ok" : error); };
        // Two calls with the same callback: both must be answered, with the same result, from a
        // single start.
        cloud.Initialize({c.environment}, done);
        cloud.Initialize({c.environment}, done); // a second start while the first runs joins it
        EXPECT_TRUE(answers.empty()) << "never answered inside the call";
        // An empty environment is refused before any start begins, so there is no Initializing
        // state to look for.
        if (!c.environment.empty()) {
            EXPECT_EQ(cloud.State(), CloudServicesState::Initializing);
        }
        Seconds(c.answeredBy + 0.05);
        EXPECT_EQ(answers, (std::vector<std::string>{c.expected, c.expected}));
        EXPECT_EQ(cloud.State(), c.after);
        if (c.after == CloudServicesState::Initialized) {
            EXPECT_EQ(cloud.EnvironmentName(), "production");
            cloud.Initialize({"production"}, done);
            Seconds(0.05);
            // The two answers from before plus this one. 0.05 s is too short for another 0.5 s
            // start.
            EXPECT_EQ(answers.size(), 3u) << "started already: answered at once";
        }
    }
}

TEST_F(SystemStandIns, AServiceDestroyedWithAnAnswerDueAnswersNothing) {
    // Declared outside the block, so it is still alive if a late callback were to run after the
    // services are gone.
    int answers = 0;
    {
        CloudServicesStandIn cloud;
        cloud.Initialize({"production"}, [&](bool, const std::string&) { ++answers; });
        IdentityStandIn identity;
        identity.RequestAdvertisingId([&](bool, const AdvertisingIdInfo&, const std::string&) { ++answers; });
    }
    // Well past the 0.4 s within which the id lookup answers in the tests above, so an answer that
    // survived its service would have been counted.
    Seconds(1.0);
    EXPECT_EQ(answers, 0);
}

} // namespace
