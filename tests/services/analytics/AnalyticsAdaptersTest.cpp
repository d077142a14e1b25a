// The four service adapters over the device's stand-ins, configured by the pack's own analytics
// assets: what each service is given and in which form, the readiness wait of the
// dependency-checked service, and answers from worker threads that reach only live receivers.
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/EditorAnalytics.h"
#include "services/analytics/adapters/AppmetricaAnalytics.h"
#include "services/analytics/adapters/AppsflyerAnalytics.h"
#include "services/analytics/adapters/FacebookAnalytics.h"
#include "services/analytics/adapters/FirebaseAnalytics.h"
#include "startup/CommonGameConfig.h"
#include "startup/GameManager.h"
#include "support/SavedServicesFixture.h"

using namespace qv;
using nlohmann::json;

namespace {

// The same id stands inside the receipt, so a search for a piece of it finds a leak from either
// field.
constexpr const char* TransactionId = "GPA.3371-5521-9014-20077";
constexpr const char* Receipt = "{\"orderId\":\"GPA.3371-5521-9014-20077\",\"purchaseToken\":\"tok-81f3c\"}";

// Only the quantity varies between tests; the other values are fixed so that expected parameters
// can be written out in full.
AnalyticsPurchaseInfo SamplePurchase(double quantity = 1.0) {
    AnalyticsPurchaseInfo info;
    info.ProductId = "no_ads";
    info.InappType = "NonConsumable";
    info.LocalizedPrice = 2.99;
    info.LocalizedPriceString = "$2.99";
    info.Currency = "USD";
    info.TransactionId = TransactionId;
    info.Data = Receipt;
    info.Payload = "payload-77";
    info.Quantity = quantity;
    return info;
}

// The lines of one stand-in's record of the given kind.
std::vector<json> LinesOf(const engine::AnalyticsLog& log, const std::string& kind) {
    // The matching lines are copied in the order they were logged, so the result does not change
    // when the log grows. A line without a kind reads as empty text and does not throw.
    std::vector<json> out;
    for (const auto& line : log.Lines())
        if (line.value("kind", "") == kind) out.push_back(line);
    return out;
}
// Comparing the whole list of names checks the number of lines and their order in one step. A line
// without a name gives an empty entry, so it still counts.
std::vector<std::string> Names(const std::vector<json>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) names.push_back(line.value("name", ""));
    return names;
}

// Information messages are filtered out in tests unless a test asks for them.
struct InformationLogged {
    // Lasts as long as the object does. The destructor sets the level to Warning, the usual one in
    // tests, and does not restore whatever level was in force before.
    InformationLogged() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
    ~InformationLogged() { engine::Log::SetMinimumLevel(engine::LogLevel::Warning); }
};

class AnalyticsAdapters : public qvtest::SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        std::string error;
        // Comes before the assets are loaded below, which need the opened content. A fatal failure
        // in SetUp keeps the test body from running.
        ASSERT_TRUE(engine::Content::Open(std::string(QV_SOURCE_DIR) + "/content", error)) << error;
        // The answers come from worker threads wherever the SDK's would.
        standIns = std::make_shared<engine::DeviceStandIns>();
        standIns->eventAnalytics.activate = engine::StandInAnswer::After(0.1f);
        // The slowest of the four answers, 0.2 s against 0.1 s for the others. Until it arrives,
        // reports to this service are held, which several tests rely on.
        standIns->appAnalytics.dependencyCheck = engine::StandInAnswer::After(0.2f);
        standIns->appAnalytics.callbacksOnWorkerThread = true;
        standIns->attribution.conversionData = engine::StandInAnswer::After(0.1f);
        standIns->attribution.callbacksOnWorkerThread = true;
        standIns->social.init = engine::StandInAnswer::After(0.1f);
        engine::DeviceServices::UseStandInSettings(standIns);
        // The game scene's registry with the pack's analytics assets, as the game finds them.
        auto* go = engine::GameObject::Create("GameManager");
        // The object stays inactive while the component is added and its list filled; otherwise
        // GameManager would wake up with no configurations to register.
        go->SetActive(false);
        auto* manager = go->AddComponent<GameManager>();
        manager->_gameConfigs = {std::make_shared<CommonGameConfig>()};
        for (const char* path : {"Configs/AnalyticsConfig", "Configs/Analytics/AppmetricaAnalyticsConfig",
                                 "Configs/Analytics/AppsFlyerAnalyticsConfig"}) {
            // Loaded by the common base type, since the three assets have different types and go
            // into one list.
            auto asset = engine::Resources::Load<engine::ScriptableObject>(path);
            ASSERT_NE(asset, nullptr) << path;
            manager->_gameConfigs.push_back(asset);
        }
        go->SetActive(true);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
    void TearDown() override {
        // The services are torn down while the content is still open, and it is closed last,
        // because their settings were loaded from it.
        SavedServicesFixture::TearDown();
        engine::Content::Close();
    }

    // Frames until `done` holds; answers from a worker land a moment after the frame that sent them.
    template <typename F> bool RunUntil(F&& done, int frames = 600) {
        for (int frame = 0; frame < frames && !done(); ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Covers the dependency check and the activation of the events service only. A test that
    // depends on the social or the attribution service having answered must wait for that itself.
    void WaitForServices() {
        ASSERT_TRUE(RunUntil([] { return FirebaseProvider::Instance()->IsInitialized() && Events()->IsActivated(); }));
    }

    static std::shared_ptr<engine::EventAnalyticsStandIn> Events() {
        return std::dynamic_pointer_cast<engine::EventAnalyticsStandIn>(engine::DeviceServices::EventAnalytics());
    }
    static std::shared_ptr<engine::AppAnalyticsStandIn> App() {
        return std::dynamic_pointer_cast<engine::AppAnalyticsStandIn>(engine::DeviceServices::AppAnalytics());
    }
    static std::shared_ptr<engine::AttributionStandIn> Attribution() {
        return std::dynamic_pointer_cast<engine::AttributionStandIn>(engine::DeviceServices::Attribution());
    }
    static std::shared_ptr<engine::SocialStandIn> Social() {
        return std::dynamic_pointer_cast<engine::SocialStandIn>(engine::DeviceServices::Social());
    }

    std::shared_ptr<engine::DeviceStandIns> standIns;
};

TEST_F(AnalyticsAdapters, ThePacksConfigurationStartsTheFourServicesInOrder) {
    // Capturing begins before the manager is first asked for, so warnings raised while it reads
    // its configuration are counted too.
    engine::LogCapture capture;
    const auto& implementations = AnalyticsManager::Instance()->Implementations();
    std::vector<AnalyticsType> kinds;
    for (const auto& implementation : implementations) kinds.push_back(implementation->Type());
    EXPECT_EQ(kinds, (std::vector<AnalyticsType>{AnalyticsType::Appmetrica, AnalyticsType::Firebase,
                                                 AnalyticsType::Appsflyer, AnalyticsType::Facebook}));
    WaitForServices();
    // WaitForServices does not look at the social service, and its activation is recorded only
    // after its start has answered, so both are awaited here.
    ASSERT_TRUE(RunUntil([] { return Social()->IsInitialized() && !LinesOf(Social()->Log(), "event").empty(); }));
    EXPECT_EQ(Names(LinesOf(Social()->Log(), "event")), std::vector<std::string>{"activate_app"});
    EXPECT_TRUE(Attribution()->IsStarted());
    EXPECT_TRUE(App()->CollectionEnabled());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "AnalyticsConfig"), 0);
}

// One report with every kind of value, as each service receives it.
TEST_F(AnalyticsAdapters, EachServiceTakesTheParametersInItsOwnForm) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    WaitForServices();
    // One value of each kind. 5000000000 does not fit into 32 bits, so it comes through unchanged
    // only if it is carried as a 64-bit integer all the way.
    const AnalyticsParameters parameters{{"level_number", 3},
                                         {"level_name", "rooftops_helipad"},
                                         {"level_random", false},
                                         {"big_count", std::int64_t{5000000000}},
                                         {"progress_share", 0.25}};
    analytics->SendEvent("level_start", parameters, AnalyticsType::All);
    // Flushes first, so that reports still buffered are in the logs when they are read below.
    analytics->ForceSendAllEvents();

    const auto events = LinesOf(Events()->Log(), "event");
    // Fatal, because events[0] is read next and must exist.
    ASSERT_EQ(Names(events), std::vector<std::string>{"level_start"});
    EXPECT_EQ(events[0]["params"], (json{{"level_number", 3},
                                         {"level_name", "rooftops_helipad"},
                                         {"level_random", false},
                                         {"big_count", 5000000000LL},
                                         {"progress_share", 0.25}}))
        << "the events service takes the map as it is";

    const auto app = LinesOf(App()->Log(), "event");
    ASSERT_EQ(Names(app), std::vector<std::string>{"level_start"});
    // The two integers part ways here: the plain int 3 becomes the text "3", while the 64-bit one
    // stays a number. The boolean becomes "False" with a capital letter.
    EXPECT_EQ(app[0]["params"], (json{{"level_number", {{"string", "3"}}},
                                      {"level_name", {{"string", "rooftops_helipad"}}},
                                      {"level_random", {{"string", "False"}}},
                                      {"big_count", {{"int", 5000000000LL}}},
                                      {"progress_share", {{"double", 0.25}}}}))
        << "typed: a 64-bit integer as an integer, a double as a double, the rest as text";

    EXPECT_TRUE(LinesOf(Attribution()->Log(), "event").empty()) << "the attribution service takes no events";
    EXPECT_EQ(Names(LinesOf(Social()->Log(), "event")), (std::vector<std::string>{"activate_app"}))
        << "the social service only records the activation";

    // The name-only form.
    analytics->SendEvent("price_paid", nullptr, AnalyticsType::All);
    analytics->ForceSendAllEvents();
    // The key itself must be absent; an empty parameter map would not do.
    EXPECT_EQ(LinesOf(Events()->Log(), "event").back().count("params"), 0u);
    EXPECT_EQ(Names(LinesOf(App()->Log(), "event")).back(), "price_paid");
}

TEST_F(AnalyticsAdapters, ReportsMadeBeforeTheDependencyCheckAnswersComeOutInOrderOnceItHas) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    for (const char* name : {"first", "second", "third"})
        analytics->SendEvent(name, AnalyticsParameters{{"n", 1}}, AnalyticsType::Firebase);
    // No frame has run since the first report, so the check, due after 0.2 s, cannot have answered
    // yet and all three are waiting.
    EXPECT_EQ(FirebaseProvider::Instance()->HeldCount(), 3u);
    EXPECT_EQ(App()->NotCollected(), 0) << "held by the adapter, not lost at the SDK";
    ASSERT_TRUE(RunUntil([] { return FirebaseProvider::Instance()->IsInitialized(); }));
    // A default id means that no callback was recorded. Both comparisons are needed: this one
    // shows that there was an answer, the next that it did not come on the test's thread.
    EXPECT_NE(App()->CallbackThread(), std::thread::id()) << "the check answered on a worker";
    EXPECT_NE(App()->CallbackThread(), std::this_thread::get_id());
    EXPECT_EQ(Names(LinesOf(App()->Log(), "event")), (std::vector<std::string>{"first", "second", "third"}));
    analytics->SendEvent("fourth", nullptr, AnalyticsType::Firebase);
    // Read without a flush and without another frame, so the report must have gone straight
    // through.
    EXPECT_EQ(Names(LinesOf(App()->Log(), "event")).back(), "fourth") << "at once after readiness";
    EXPECT_EQ(FirebaseProvider::Instance()->HeldCount(), 0u);
}

// An SDK whose check is answered by the test, from a thread of its own, or never.
class ScriptedAppSdk : public engine::IAppAnalyticsSdk {
public:
    // Stores the callback and does not answer, which leaves the moment and the thread of the
    // answer to the test.
    void CheckAndFixDependencies(std::function<void(engine::DependencyStatus)> done) override { check = std::move(done); }
    // Announces answers from other threads, so the adapter has to bring them over to the main
    // thread itself.
    bool CallbacksOffMainThread() const override { return true; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection = enabled; }
    void SetConsent(const std::map<engine::AnalyticsConsentType, engine::AnalyticsConsentStatus>&) override {}
    // Both forms of LogEvent write to the same list, so it shows the order of reports with and
    // without parameters alike.
    void LogEvent(const std::string& name) override { logged.push_back(name); }
    void LogEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>&) override {
        logged.push_back(name);
    }
    std::function<void(engine::DependencyStatus)> check;
    std::vector<std::string> logged;
    // Starts as false, so that finding it true later proves the adapter switched collection on.
    bool collection = false;
};

TEST_F(AnalyticsAdapters, AReportMadeWhileTheAnswerIsOnItsWayDoesNotOvertakeTheHeldOnes) {
    auto sdk = std::make_shared<ScriptedAppSdk>();
    engine::DeviceServices::SetAppAnalytics(sdk);
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    analytics->SendEvent("held_1", nullptr, AnalyticsType::Firebase);
    analytics->SendEvent("held_2", nullptr, AnalyticsType::Firebase);
    // Calling an empty std::function would throw, so the test stops here if the check was never
    // requested.
    ASSERT_TRUE(sdk->check);
    engine::LogCapture capture;
    // Joined at once, so the answer has certainly been handed over when the next report is made.
    // No frame has run in between, which makes the moment between posting and running repeatable.
    std::thread([check = sdk->check] { check(engine::DependencyStatus::UnavailableMissing); }).join();
    // The answer is posted, not yet run: this report is still held, behind the others.
    analytics->SendEvent("between", nullptr, AnalyticsType::Firebase);
    EXPECT_TRUE(sdk->logged.empty());
    // One frame runs the posted answer, which releases the held reports in the order they were
    // made, "between" last.
    Frames(1);
    EXPECT_EQ(sdk->logged, (std::vector<std::string>{"held_1", "held_2", "between"}));
    EXPECT_TRUE(sdk->collection) << "collection goes on also after a failed check";
    // The message carries the status as its number, 3 for UnavailableMissing.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "could not resolve all Firebase dependencies: 3"), 1);
}

TEST_F(AnalyticsAdapters, HeldReportsOfACheckThatNeverAnswersAreBoundedWithOneWarning) {
    auto sdk = std::make_shared<ScriptedAppSdk>();
    engine::DeviceServices::SetAppAnalytics(sdk);
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    engine::LogCapture capture;
    // 25 more than fit. They are numbered from e0 upwards, so the names tell which ones were kept.
    const std::size_t sent = FirebaseProvider::MaxHeldReports + 25;
    for (std::size_t i = 0; i < sent; ++i) analytics->SendEvent("e" + std::to_string(i), nullptr, AnalyticsType::Firebase);
    EXPECT_EQ(FirebaseProvider::Instance()->HeldCount(), FirebaseProvider::MaxHeldReports);
    // The 25 dropped reports share a single warning; one for each would flood the log when the
    // check never answers.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "reports are held, later ones are dropped"), 1);
    // Should the answer come after all, the held ones go out, the oldest first.
    sdk->check(engine::DependencyStatus::Available);
    Frames(1);
    // The reports that arrived after the limit was reached are the ones lost, so the oldest, e0,
    // is still at the front. The size check is fatal because front() needs an entry.
    ASSERT_EQ(sdk->logged.size(), FirebaseProvider::MaxHeldReports);
    EXPECT_EQ(sdk->logged.front(), "e0");
}

TEST_F(AnalyticsAdapters, APurchaseGoesToTheEventsServiceAndTheAttributionServiceEachInItsForm) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    WaitForServices();
    // CustomEvents reaches both the events service and the attribution service, Appsflyer the
    // latter alone. That is why one payment_succeed but two af_purchase lines are expected below,
    // with the quantities 1 and 2.5.
    analytics->SendPurchase(SamplePurchase(1.0), AnalyticsType::CustomEvents);
    analytics->SendPurchase(SamplePurchase(2.5), AnalyticsType::Appsflyer);
    analytics->ForceSendAllEvents();

    const auto events = LinesOf(Events()->Log(), "event");
    ASSERT_EQ(Names(events), std::vector<std::string>{"payment_succeed"});
    EXPECT_EQ(events[0]["params"],
              (json{{"inapp_id", "no_ads"}, {"price", "$2.99"}, {"currency", "USD"}, {"inapp_type", "NonConsumable"}}));
    // The events service gets the purchase twice: as a named event with the price as the text
    // "$2.99", and as a revenue entry with the number 2.99.
    const auto revenue = LinesOf(Events()->Log(), "revenue");
    ASSERT_EQ(revenue.size(), 1u);
    const json& r = revenue[0]["params"];
    EXPECT_DOUBLE_EQ(r["price"].get<double>(), 2.99);
    EXPECT_EQ(r["quantity"], 1);
    EXPECT_EQ(r["productId"], "no_ads");
    // The SDK got the receipt with the transaction (its own log keeps the pair only as a digest).
    EXPECT_EQ(r["receipt"], engine::AnalyticsLog::Digest(json{{"data", Receipt}, {"transactionId", TransactionId}}.dump()));

    const auto attribution = LinesOf(Attribution()->Log(), "event");
    ASSERT_EQ(Names(attribution), (std::vector<std::string>{"af_purchase", "af_purchase"}));
    EXPECT_EQ(attribution[0]["params"], (json{{"af_revenue", "$2.99"},
                                              {"af_currency", "USD"},
                                              {"af_quantity", "1"},
                                              {"af_content_id", "no_ads"},
                                              {"af_receipt_id", engine::AnalyticsLog::Digest(TransactionId)}}));
    // Quantities are sent as text without needless decimals: 1.0 becomes "1" and 2.5 stays "2.5".
    EXPECT_EQ(attribution[1]["params"]["af_quantity"], "2.5");
    EXPECT_TRUE(LinesOf(App()->Log(), "event").empty());
    EXPECT_EQ(AppsflyerAnalyticsImplementation::PurchaseValues(SamplePurchase()).back(),
              (std::pair<std::string, std::string>{"af_receipt_id", TransactionId}))
        << "the SDK itself is given the transaction id";
}

TEST_F(AnalyticsAdapters, AdRevenueIsTheStandardPurchaseEventOfTheCheckedService) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    AnalyticsAdRevenueInfo info;
    info.AdUnitIdentifier = "rewarded-unit";
    info.Currency = "USD";
    info.NetworkName = "StandInNetwork";
    info.Value = 0.0125;
    info.Location = "ca";
    info.Placement = "get_money";
    analytics->SendAdRevenue(info); // before readiness: held like the rest
    WaitForServices();
    analytics->ForceSendAllEvents();
    const auto app = LinesOf(App()->Log(), "event");
    ASSERT_EQ(Names(app), std::vector<std::string>{"purchase"});
    // The amount goes as a double and everything else as text, by the same typing as ordinary
    // reports.
    EXPECT_EQ(app[0]["params"], (json{{"currency", {{"string", "USD"}}},
                                      {"adUnitIdentifier", {{"string", "rewarded-unit"}}},
                                      {"networkName", {{"string", "StandInNetwork"}}},
                                      {"value", {{"double", 0.0125}}},
                                      {"location", {{"string", "ca"}}},
                                      {"placement", {{"string", "get_money"}}}}));
    EXPECT_TRUE(LinesOf(Events()->Log(), "event").empty());
    EXPECT_TRUE(LinesOf(Attribution()->Log(), "event").empty());
}

TEST_F(AnalyticsAdapters, ConversionDataFromOutsideIsRaisedOnlyWhenItIsAJsonObject) {
    struct Case {
        const char* json;
        bool raised;
    };
    // Only the first is a JSON object. The two after it are valid JSON of another type, and the
    // remaining ones do not parse, so both the parsing and the check of the type are covered.
    const Case cases[] = {{R"({"af_status":"Non-organic","media_source":"stand_in"})", true},
                          {"[1, 2, 3]", false},
                          {"\"Organic\"", false},
                          {"{\"af_status\": ", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A copy, so the fixture's own settings stay unchanged while the 0.1 s delay and the
        // worker thread are kept.
        engine::AttributionStandInSettings settings = standIns->attribution;
        settings.conversionJson = c.json;
        engine::DeviceServices::SetAttribution(std::make_shared<engine::AttributionStandIn>(settings));
        std::vector<json> raised;
        std::vector<std::thread::id> threads;
        // The event is static and the handler refers to variables of this round, so it must be
        // unsubscribed before the round ends. That is done ahead of the fatal check below, which
        // could otherwise leave the test with the handler still attached.
        const auto token = AppsFlyerAnalytics::OnConversionDataFetch.Subscribe([&](const json& data) {
            raised.push_back(data);
            threads.push_back(std::this_thread::get_id());
        });
        auto adapter = std::make_shared<AppsflyerAnalyticsImplementation>();
        adapter->SetSettings(engine::Resources::Load<AppsflyerAnalyticsSettings>("Configs/Analytics/Appsflyer settings").get());
        adapter->Initialize();
        // The result is not checked, since most cases are meant to raise nothing and then use up
        // all 60 frames, well past the 0.1 s delay.
        RunUntil([&] { return !raised.empty(); }, 60);
        AppsFlyerAnalytics::OnConversionDataFetch.Unsubscribe(token);
        ASSERT_EQ(raised.size(), c.raised ? 1u : 0u);
        if (c.raised) {
            EXPECT_EQ(raised[0]["media_source"], "stand_in");
            // The SDK answers on its worker, yet subscribers must be called on the main thread.
            EXPECT_EQ(threads[0], std::this_thread::get_id());
        }
    }
}

TEST_F(AnalyticsAdapters, AFoundDeepLinkIsRaisedAndOneNotFoundIsNot) {
    // Called for its effect: it creates the manager and with it the attribution adapter that
    // passes deep links on.
    AnalyticsManager::Instance();
    std::vector<std::string> links;
    const auto token = AppsFlyerAnalytics::OnDeepLinkFetch.Subscribe([&](const std::string& value) { links.push_back(value); });
    Attribution()->OpenDeepLink("quorvalen://skins/ninja");
    Attribution()->OpenDeepLink("");
    RunUntil([&] { return !links.empty(); }, 60);
    // The first link ends the wait above; these extra frames give the second one time to appear if
    // it were raised wrongly.
    Frames(5);
    AppsFlyerAnalytics::OnDeepLinkFetch.Unsubscribe(token);
    EXPECT_EQ(links, std::vector<std::string>{"quorvalen://skins/ninja"});
}

// The receivers go away before the SDKs answer (from a worker for the attribution service): no
// answer reaches them. The sanitizer build fails on any that does.
TEST_F(AnalyticsAdapters, AnAdapterDestroyedBeforeItsSdkAnswersGetsNothing) {
    int conversions = 0;
    const auto token = AppsFlyerAnalytics::OnConversionDataFetch.Subscribe([&](const json&) { ++conversions; });
    {
        // Both adapters die at the end of this block, before any frame has run, so the answers due
        // after 0.1 s find them gone. The test leaves AnalyticsManager alone, as its own social
        // adapter would record an activation.
        auto attribution = std::make_shared<AppsflyerAnalyticsImplementation>();
        attribution->SetSettings(engine::Resources::Load<AppsflyerAnalyticsSettings>("Configs/Analytics/Appsflyer settings").get());
        attribution->Initialize();
        auto social = std::make_shared<FacebookAnalytics>();
        social->Initialize();
    }
    Frames(60);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Frames(5);
    AppsFlyerAnalytics::OnConversionDataFetch.Unsubscribe(token);
    EXPECT_EQ(conversions, 0);
    // Without this the empty results would prove little, since an SDK that had never answered
    // would give the same.
    EXPECT_TRUE(Social()->IsInitialized()) << "the SDK itself answered";
    EXPECT_TRUE(LinesOf(Social()->Log(), "event").empty()) << "nobody was left to record the activation";
}

TEST_F(AnalyticsAdapters, ASocialSdkThatFailsToStartIsLoggedAndNotActivated) {
    standIns->social.init = engine::StandInAnswer::Failing(0.1f, "no app id");
    engine::DeviceServices::SetSocial(std::make_shared<engine::SocialStandIn>(standIns->social));
    // The failure is logged at Info, below the usual minimum, so without this the capture would
    // stay empty.
    InformationLogged information;
    engine::LogCapture capture;
    auto social = std::make_shared<FacebookAnalytics>();
    social->Initialize();
    RunUntil([&] { return capture.Contains("Failed to Initialize"); }, 60);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "Failed to Initialize the Facebook SDK"), 1);
    EXPECT_TRUE(LinesOf(Social()->Log(), "event").empty());
}

TEST_F(AnalyticsAdapters, AnAdapterGivenTheWrongSettingsAssetSaysSoAndSendsNothing) {
    // An existing asset of another type, so the adapters have to reject it for its type and not
    // because it is null.
    auto wrong = engine::Resources::Load<FirebaseAnalyticsSettings>("Configs/Analytics/Firebase settings");
    ASSERT_NE(wrong, nullptr);
    engine::LogCapture capture;
    AppmetricaAnalyticsImplementation events;
    events.SetSettings(wrong.get());
    events.Initialize();
    AppsflyerAnalyticsImplementation attribution;
    attribution.SetSettings(wrong.get());
    attribution.Initialize();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Firebase settings is not AppmetricaAnalyticsSettings"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Firebase settings is not AppsflyerAnalyticsSettings"), 1);
    // Reports made after the refused start must be harmless: they are dropped, not queued for
    // later.
    events.SendEvent("level_start", AnalyticsParameters{{"level_number", 1}});
    events.SendPurchase(SamplePurchase());
    attribution.SendPurchase(SamplePurchase());
    EXPECT_FALSE(events.IsStarted());
    // Checks the buffer and not only the log, since a queued report would not be in the log yet.
    EXPECT_EQ(Events()->Buffered(), 0);
    EXPECT_TRUE(LinesOf(Attribution()->Log(), "event").empty());
}

TEST_F(AnalyticsAdapters, TheDevelopmentLoggerWritesReportsAsTextWithSecretsOnlyAsDigests) {
    // The development logger writes at Info, which tests otherwise filter out.
    InformationLogged information;
    engine::LogCapture capture;
    EditorAnalyticsImplementation editor;
    editor.SendEvent("level_start", AnalyticsParameters{{"level_number", 3}, {"level_random", true}});
    editor.SendEvent("price_paid");
    editor.SendPurchase(SamplePurchase(1.0));
    AnalyticsAdRevenueInfo revenue;
    revenue.AdUnitIdentifier = "unit";
    revenue.Value = 0.5;
    revenue.MediationNetworkType = MediationNetworkType::ApplovinMax;
    editor.SendAdRevenue(revenue);
    const auto info = capture.Messages(engine::LogLevel::Info);
    // One message for each call, in the order of the calls. The check is fatal because the entries
    // are read by index below.
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[0], "Send event <color=red>level_start</color>\n<color=cyan>level_number : 3</color>\n"
                       "<color=cyan>level_random : True</color>\n");
    // Without parameters the text ends at the name, with no line break after it.
    EXPECT_EQ(info[1], "Send event <color=red>price_paid</color>");
    // The price is the localized text and the quantity has no decimals. Transaction id, receipt
    // and payload appear as digests, which can still be compared with a known value.
    EXPECT_EQ(info[2], "Send <color=red>purchase</color>\n"
                       "<color=cyan>ProductId: no_ads</color>\n<color=cyan>InappType: NonConsumable</color>\n"
                       "<color=cyan>LocalizedPrice: $2.99</color>\n<color=cyan>Currency: USD</color>\n"
                       "<color=cyan>TransactionId: " + engine::AnalyticsLog::Digest(TransactionId) + "</color>\n"
                       "<color=cyan>Data: " + engine::AnalyticsLog::Digest(Receipt) + "</color>\n"
                       "<color=cyan>Quantity: 1</color>\n"
                       "<color=cyan>Payload: " + engine::AnalyticsLog::Digest("payload-77") + "</color>");
    // Only this part of the message is compared. A placement that was never set still gets its
    // line, with nothing after the colon.
    EXPECT_NE(info[3].find("<color=cyan>Value: 0.5</color>\n<color=cyan>Placement: </color>\n"
                           "<color=cyan>NetworkType: ApplovinMax</color>"),
              std::string::npos)
        << info[3];
    // Searches for fragments, so a value that is shortened or embedded in other text is found as
    // well.
    for (const auto& message : info) {
        EXPECT_EQ(message.find("GPA.3371"), std::string::npos);
        EXPECT_EQ(message.find("tok-81f3c"), std::string::npos);
        EXPECT_EQ(message.find("payload-77"), std::string::npos);
    }
}

} // namespace
