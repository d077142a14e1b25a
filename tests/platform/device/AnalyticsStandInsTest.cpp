#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/device/analytics/AnalyticsLog.h"
#include "platform/device/analytics/AppAnalyticsStandIn.h"
#include "platform/device/analytics/AttributionStandIn.h"
#include "platform/device/analytics/EventAnalyticsStandIn.h"
#include "platform/device/analytics/SocialStandIn.h"
#include "platform/device/common/Sha256.h"
#include "platform/engine/basics/Log.h"
#include "platform/tasks/MainThread.h"
#include "DeviceFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

class AnalyticsStandIns : public qvtest::DeviceFixture {
protected:
    // A file that does not exist reads as empty text, so a service that wrote nothing needs no
    // special case.
    std::string FileText(const std::string& service) const {
        std::ifstream in(folder / "analytics" / (service + ".jsonl"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<json> FileLines(const std::string& service) const {
        std::vector<json> out;
        std::istringstream in(FileText(service));
        // The parser throws on a malformed line, so reading also checks that each line is a
        // complete JSON value.
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    static std::vector<std::string> Names(const std::vector<json>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l["name"].get<std::string>());
        return out;
    }
};

TEST(Sha256, MatchesTheStandardVectors) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // At 56 bytes the message leaves no room in its 64-byte block for the padding and the length,
    // so a second block is needed. The shorter inputs do not reach that path.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST_F(AnalyticsStandIns, EachEventIsOneJsonLineAndSecretsNeverReachTheFileInTheClear) {
    AnalyticsLog log("store-report");
    log.Write("event", "payment_succeed",
              {{"inapp_id", "no_ads"},
               {"price", "4.99"},
               {"af_receipt_id", "GPA.1234-5678"},
               {"nested", {{"TransactionID", "T-42"}, {"Payload", "{\"json\":\"secret-json\"}"}}},
               {"advertising_id", "38400000-8cf0-11bd-b23e-10b96e40000d"}});
    log.Write("event", "level_start");
    const std::string text = FileText("store-report");
    // Searches the raw text and not the parsed fields, so a value that leaked under another key
    // would be found too.
    for (const char* secret : {"GPA.1234-5678", "T-42", "secret-json", "38400000-8cf0"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    auto lines = FileLines("store-report");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "store-report");
    EXPECT_EQ(lines[0]["params"]["inapp_id"], "no_ads");
    EXPECT_EQ(lines[0]["params"]["price"], "4.99");
    EXPECT_EQ(lines[0]["params"]["af_receipt_id"], "sha256:" + Sha256Hex("GPA.1234-5678"))
        << "the same transaction digests the same, so duplicates stay visible";
    // Digesting goes down into nested objects and does not depend on a key's letter case style,
    // while ordinary fields such as the price stay readable.
    EXPECT_EQ(lines[0]["params"]["nested"]["TransactionID"], "sha256:" + Sha256Hex("T-42"));
    EXPECT_FALSE(lines[1].contains("params")) << "a name-only report has no parameters";
    EXPECT_TRUE(lines[1]["time"].is_string());
}

// A long session reports thousands of events: the file keeps every one, the memory the latest.
TEST_F(AnalyticsStandIns, ALongSessionsReportsAllReachTheFileWhileMemoryKeepsTheLatest) {
    AnalyticsLog log("long-session");
    // With 100 lines over the limit, level_0 to level_99 leave memory and level_100 becomes the
    // oldest kept. The file still begins at level_0.
    const int written = static_cast<int>(AnalyticsLog::MemoryLines) + 100;
    for (int i = 0; i < written; ++i) log.Write("event", "level_" + std::to_string(i));
    const auto kept = log.Lines();
    ASSERT_EQ(kept.size(), AnalyticsLog::MemoryLines);
    EXPECT_EQ(kept.front()["name"], "level_100");
    EXPECT_EQ(kept.back()["name"], "level_" + std::to_string(written - 1));
    const auto lines = FileLines("long-session");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(written));
    EXPECT_EQ(lines.front()["name"], "level_0");
}

TEST_F(AnalyticsStandIns, EventSdkHoldsReportsUntilStartedAndWritesThemWhenItsBufferIsSent) {
    EventAnalyticsStandInSettings settings;
    settings.bufferSize = 3;
    auto sdk = std::make_unique<EventAnalyticsStandIn>(settings);
    sdk->ReportEvent("early");
    sdk->Activate("api-key");
    Seconds(0.6);
    ASSERT_TRUE(sdk->IsActivated());
    sdk->ReportEvent("level_start", {{"level_number", 3}, {"level_random", false}});
    // The activation line is written at once, outside the buffer. Two reports wait, the one made
    // before the start and level_start, so the revenue report is the third and sends them all in
    // the order they were made.
    EXPECT_EQ(Names(FileLines("appmetrica")), std::vector<std::string>{"activated"}) << "buffered, not sent yet";
    AnalyticsRevenue revenue{4.99, "USD", "no_ads", 1, "payload-secret", "receipt-secret", "GPA.77"};
    sdk->ReportRevenue(revenue); // the third report fills the buffer
    auto lines = FileLines("appmetrica");
    EXPECT_EQ(Names(lines), (std::vector<std::string>{"activated", "early", "level_start", "revenue"}));
    EXPECT_EQ(lines[2]["params"]["level_number"], 3);
    EXPECT_EQ(lines[3]["params"]["productId"], "no_ads");
    for (const char* secret : {"payload-secret", "receipt-secret", "GPA.77"})
        EXPECT_EQ(FileText("appmetrica").find(secret), std::string::npos) << secret;

    sdk->ReportEvent("on_demand");
    sdk->SendEventsBuffer();
    EXPECT_EQ(Names(FileLines("appmetrica")).back(), "on_demand");
    sdk->ReportEvent("at_exit");
    // The buffer holds one report, below its limit of 3, so only the destructor can have written
    // it.
    sdk.reset(); // going away flushes what is left
    EXPECT_EQ(Names(FileLines("appmetrica")).back(), "at_exit");
}

TEST_F(AnalyticsStandIns, EventSdkThatCannotStartDropsItsReports) {
    struct Case {
        const char* name;
        StandInAnswer activate;
        std::string key;
        double wait;
    };
    // Without a key the failure does not wait for the 0.5 s answer. The refused start is checked
    // at 0.4 and 0.7 s, and the silent one at 1.9 and 2.2 s, around its 2 s time-out.
    for (const Case& c : {Case{"no key", StandInAnswer::After(0.5f), "", 0.0},
                          Case{"refused", StandInAnswer::Failing(0.5f, "bad key"), "k", 0.6},
                          Case{"silent", StandInAnswer::Never(2.f), "k", 2.1}}) {
        SCOPED_TRACE(c.name);
        EventAnalyticsStandInSettings settings;
        // Each case writes under its own service name, so the empty file checked at the end cannot
        // be confused with another case's.
        settings.service = std::string("events-") + c.name;
        settings.activate = c.activate;
        EventAnalyticsStandIn sdk(settings);
        sdk.ReportEvent("held");
        sdk.Activate(c.key);
        LogCapture capture;
        // Even with no key the report is still held right after Activate; the failure arrives with
        // a later step.
        EXPECT_EQ(sdk.Buffered(), 1);
        if (c.wait > 0) {
            Seconds(c.wait - 0.2);
            EXPECT_EQ(sdk.Buffered(), 1) << "held until the start's answer";
        }
        Seconds(0.3);
        EXPECT_TRUE(sdk.ActivationFailed());
        EXPECT_EQ(sdk.Buffered(), 0);
        EXPECT_EQ(capture.Count(LogLevel::Error, "1 held reports dropped"), 1);
        // After a failed start new reports are neither held nor written, so even an explicit send
        // leaves the file empty.
        sdk.ReportEvent("later");
        sdk.SendEventsBuffer();
        EXPECT_TRUE(FileText(settings.service).empty());
    }
}

TEST_F(AnalyticsStandIns, DependencyCheckAnswersOnAWorkerAndTheCallerMarshalsItsQueueToTheMainThread) {
    AppAnalyticsStandIn sdk; // answers off the main thread by default
    sdk.LogEvent("too_early");
    // A report made before the dependency check is counted as not collected and is not kept for
    // later, unlike in the event SDK.
    EXPECT_EQ(sdk.NotCollected(), 1);

    // What the game's provider does: mark ready under its own lock on whatever thread, and run
    // main-thread work through the main-thread queue.
    qvtest::NoticeLog notices;
    // Filled only by the posted work, which runs on the main thread, so it needs no lock.
    std::vector<std::thread::id> ranOn;
    // The notice comes last: once the test has seen it, the post it then runs a frame for is
    // queued already.
    sdk.CheckAndFixDependencies([&](DependencyStatus status) {
        MainThread::Post([&] {
            ranOn.push_back(std::this_thread::get_id());
            sdk.LogEvent("level_start", {{"level_number", std::string("3")},
                                         {"level_count", std::int64_t{12}},
                                         {"progress", 0.5}});
        });
        notices.Add(std::to_string(static_cast<int>(status)));
    });
    Seconds(0.6);
    ASSERT_TRUE(notices.WaitFor(1));
    EXPECT_EQ(notices.Notices(), std::vector<std::string>{"0"});
    EXPECT_NE(notices.Threads()[0], mainThread);
    EXPECT_EQ(notices.Threads()[0], sdk.CallbackThread());
    Frames(1);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], mainThread);
    auto lines = FileLines("firebase");
    // The check's own line and level_start. The early report is not among them.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "dependencies");
    // Each value is stored under the name of its type, so the text 3 and the number 3 stay
    // distinct in the file.
    EXPECT_EQ(lines[1]["params"]["level_number"], json({{"string", "3"}}));
    EXPECT_EQ(lines[1]["params"]["level_count"], json({{"int", 12}}));
    EXPECT_EQ(lines[1]["params"]["progress"], json({{"double", 0.5}}));

    sdk.SetAnalyticsCollectionEnabled(false);
    sdk.LogEvent("while_off");
    // The counter runs on: the early report and this one. Consent is still written while
    // collection is off.
    EXPECT_EQ(sdk.NotCollected(), 2);
    sdk.SetConsent({{AnalyticsConsentType::AdStorage, AnalyticsConsentStatus::Granted}});
    EXPECT_EQ(FileLines("firebase").back()["params"]["ad_storage"], "granted");
}

TEST_F(AnalyticsStandIns, DependencyCheckFailureAndTimeOutAnswerWithAnUnavailableStatus) {
    struct Case {
        StandInAnswer check;
        double wait;
        DependencyStatus expected;
    };
    for (const Case& c : {Case{StandInAnswer::Failing(0.5f, "missing"), 0.6, DependencyStatus::UnavailableMissing},
                          Case{StandInAnswer::Never(3.f), 3.1, DependencyStatus::UnavailableOther}}) {
        AppAnalyticsStandInSettings settings;
        settings.dependencyCheck = c.check;
        // Answers then arrive while the test steps time, so the vector needs no lock.
        settings.callbacksOnWorkerThread = false;
        AppAnalyticsStandIn sdk(settings);
        std::vector<DependencyStatus> answers;
        sdk.CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
        Seconds(c.wait - 0.2);
        EXPECT_TRUE(answers.empty());
        // The first case is checked at 0.4 and 0.6 s around its 0.5 s answer, the second at 2.9
        // and 3.1 s around its time-out. A time-out gets a different status from a reported
        // failure.
        Seconds(0.2);
        EXPECT_EQ(answers, std::vector<DependencyStatus>{c.expected});
    }
}

TEST_F(AnalyticsStandIns, AttributionDeliversConversionDataAndDeepLinksOrItsFailure) {
    std::vector<std::string> heard;
    IAttributionSdk::Listener listener;
    listener.onConversionDataSuccess = [&](const std::string& j) { heard.push_back("conversion:" + j); };
    listener.onConversionDataFail = [&](const std::string& e) { heard.push_back("fail:" + e); };
    listener.onDeepLink = [&](const DeepLinkResult& r) {
        heard.push_back(std::string("link:") + (r.status == DeepLinkStatus::Found ? r.deepLinkValue : "none"));
    };
    AttributionStandInSettings settings;
    settings.deepLinkValue = "skin_gift";
    AttributionStandIn sdk(settings);
    sdk.InitSdk("dev-key", "app", listener);
    sdk.StartSdk();
    sdk.SendEvent("af_purchase", {{"af_revenue", "4.99"}, {"af_quantity", "1"}, {"af_receipt_id", "GPA.9"}});
    Seconds(1.6);
    // Comparing the whole list also fixes the order: conversion data first, then the deep link.
    EXPECT_EQ(heard, (std::vector<std::string>{"conversion:" + settings.conversionJson, "link:skin_gift"}));
    // Acts as a link opened while the app is running, and reaches the same callback as the one
    // delivered at start.
    sdk.OpenDeepLink("promo");
    Frames(1);
    EXPECT_EQ(heard.back(), "link:promo");
    auto lines = FileLines("appsflyer");
    EXPECT_EQ(lines.back()["params"]["af_revenue"], "4.99");
    EXPECT_EQ(FileText("appsflyer").find("GPA.9"), std::string::npos);

    for (const StandInAnswer& answer : {StandInAnswer::Failing(0.5f, "no network"), StandInAnswer::Never(2.f)}) {
        heard.clear();
        AttributionStandInSettings failing;
        failing.conversionData = answer;
        AttributionStandIn other(failing);
        other.InitSdk("dev-key", "app", listener);
        other.StartSdk();
        // Passes both the 0.5 s failure and the 2 s time-out. Either way one failure notice is
        // heard and nothing else.
        Seconds(2.1);
        EXPECT_EQ(heard, std::vector<std::string>{"fail:" + (answer.answers ? answer.failure : std::string("timed out"))});
    }
}

TEST_F(AnalyticsStandIns, SocialSdkRecordsActivationsOnlyOnceInitialised) {
    for (const StandInAnswer& answer :
         {StandInAnswer::After(0.5f), StandInAnswer::Failing(0.5f, "no app id"), StandInAnswer::Never(1.f)}) {
        SocialStandInSettings settings;
        // A separate file for each case, so the line written by the successful start does not show
        // up in the other two.
        settings.service = answer.answers ? (answer.fails ? "social-failing" : "social") : "social-silent";
        settings.init = answer;
        SocialStandIn sdk(settings);
        int completions = 0;
        sdk.Init([&] {
            ++completions;
            // The completion runs once whatever the outcome, also after a failure or a time-out,
            // so the caller has to ask whether the start succeeded before it records anything.
            if (sdk.IsInitialized()) sdk.ActivateApp();
        });
        Seconds(1.1);
        EXPECT_EQ(completions, 1);
        const bool ok = answer.answers && !answer.fails;
        EXPECT_EQ(sdk.IsInitialized(), ok);
        EXPECT_EQ(Names(FileLines(settings.service)), ok ? std::vector<std::string>{"activate_app"}
                                                         : std::vector<std::string>{});
    }
}

} // namespace
