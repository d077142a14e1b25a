// The pack booted as the executable boots it, with the pack's analytics configuration and device
// stand-ins: a played level's reports reach the services that take them, a purchase reaches the
// events and attribution services, and no log nor the game's output holds a purchase's secrets.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/flow/LevelBase.h"
#include "platform/device/analytics/AnalyticsLog.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "platform/engine/basics/Log.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/adapters/FirebaseAnalytics.h"

using namespace qv;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Plays one level to a win, sends one purchase, and judges both by what they leave behind: a
// .jsonl file per analytics service under the data folder, and the messages held by a log capture.
// FileLines parses a service's file and Find picks a record from it by kind and name. The capture
// has to exist before the pack boots, and the events have to be sent before the files are read.
// The two strings here are planted in the purchase and searched for at the end, so they must be
// text the game would not write by itself.
constexpr const char* TransactionId = "GPA.4410-0277-3185-61194";
constexpr const char* ReceiptToken = "pkgtok-5be02d7a";

class PackAnalyticsTest : public qvtest::PackLevelFixture {
protected:
    PackAnalyticsTest() : PackLevelFixture("qv_pack_analytics") {}
    void SetUp() override {
        // Everything the game writes, information included, is read back at the end.
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        // Made before the base SetUp, which boots the pack, so messages logged during the boot are
        // caught too; the test's first check looks for one of those.
        capture = std::make_unique<engine::LogCapture>();
        PackLevelFixture::SetUp();
    }
    void TearDown() override {
        PackLevelFixture::TearDown();
        capture.reset();
        // The minimum level is static and outlives the fixture, so it goes back to Warning for the
        // tests that follow.
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    }

    // The service's log file, line by line.
    std::vector<json> FileLines(const std::string& service) const {
        // A service that wrote no file gives an empty list, in which Find then finds nothing. A
        // line that is not valid JSON throws and fails the test.
        std::vector<json> lines;
        std::ifstream in(root / "data" / "analytics" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(json::parse(line));
        return lines;
    }
    // Returns the first match as a pointer into the given list, so the list must stay alive while
    // the record is read. A record without a kind or a name counts as having an empty one.
    static const json* Find(const std::vector<json>& lines, const std::string& kind, const std::string& name) {
        for (const auto& line : lines)
            if (line.value("kind", "") == kind && line.value("name", "") == name) return &line;
        return nullptr;
    }

    std::unique_ptr<engine::LogCapture> capture;
};

TEST_F(PackAnalyticsTest, APlayedLevelAndAPurchaseReachTheServicesThatTakeThemWithNoSecretInAnyLog) {
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning, "no AnalyticsConfig"), 0);
    ASSERT_EQ(AnalyticsManager::Instance()->Implementations().size(), 4u);

    // The first level, as the player starts and wins it.
    ASSERT_NE(Screen<MenuScreen>(), nullptr);
    Seconds(0.5f);
    manager->StartLevel();
    ASSERT_TRUE(RunUntil([&] { return Screen<GameScreen>() != nullptr; }));
    Seconds(1.f);
    auto* level = manager->GetCurrentLevel<LevelBase>();
    ASSERT_NE(level, nullptr);
    // Copied before the level is finished, so the comparison with the report further down does not
    // touch the level object.
    const std::string levelName = level->Name();
    level->FinishLevel(true);
    ASSERT_TRUE(RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; }));

    AnalyticsPurchaseInfo purchase;
    purchase.ProductId = "no_ads";
    purchase.InappType = "NonConsumable";
    purchase.LocalizedPrice = 2.99;
    purchase.LocalizedPriceString = "$2.99";
    purchase.Currency = "USD";
    purchase.TransactionId = TransactionId;
    // The id and the token also sit inside a JSON text, the token one level deeper: Payload is
    // itself JSON held as a string, hence the doubled escapes. A service that logged Data whole
    // would leak both.
    purchase.Data = std::string("{\"Store\":\"GooglePlay\",\"TransactionID\":\"") + TransactionId +
                    "\",\"Payload\":\"{\\\"purchaseToken\\\":\\\"" + ReceiptToken + "\\\"}\"}";
    purchase.Payload = ReceiptToken;
    purchase.Quantity = 1;
    AnalyticsManager::Instance()->SendPurchase(purchase, AnalyticsType::CustomEvents);
    // The files are read right after this with no frame run in between, so events still waiting to
    // be sent would be missing from them.
    AnalyticsManager::Instance()->ForceSendAllEvents();

    const auto events = FileLines("appmetrica");
    const json* start = Find(events, "event", "level_start");
    const json* finish = Find(events, "event", "level_finish");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(finish, nullptr);
    // These eight describe the level rather than its outcome, so the finish report must repeat the
    // start report's values. A level_count raised before the finish report is built, for instance,
    // would fail here.
    for (const char* key : {"level_number", "level_name", "level_count", "level_diff", "level_loop", "level_random",
                            "level_type", "game_mode"}) {
        EXPECT_TRUE((*start)["params"].contains(key)) << key;
        EXPECT_EQ((*finish)["params"][key], (*start)["params"][key]) << key;
    }
    EXPECT_EQ((*start)["params"]["level_name"], levelName);
    EXPECT_EQ((*finish)["params"]["result"], "win");
    EXPECT_TRUE((*finish)["params"].contains("progress"));
    EXPECT_TRUE((*finish)["params"].contains("time"));
    EXPECT_NE(Find(events, "event", "location_started"), nullptr) << "the first build's report, held until the start";
    const json* paid = Find(events, "event", "payment_succeed");
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ((*paid)["params"]["inapp_id"], "no_ads");
    const json* revenue = Find(events, "revenue", "revenue");
    ASSERT_NE(revenue, nullptr);
    // rfind with position 0 tests for a prefix: it gives 0 when the text starts with sha256: and
    // npos otherwise.
    EXPECT_EQ((*revenue)["params"]["receipt"].get<std::string>().rfind("sha256:", 0), 0u) << "digested in the log";

    const auto attribution = FileLines("appsflyer");
    const json* af = Find(attribution, "event", "af_purchase");
    ASSERT_NE(af, nullptr);
    EXPECT_EQ((*af)["params"]["af_content_id"], "no_ads");
    // The digest of the same id is the same each time, so the purchase can still be matched
    // without the id being written.
    EXPECT_EQ((*af)["params"]["af_receipt_id"], engine::AnalyticsLog::Digest(TransactionId));
    // The level's reports go only where they are taken.
    for (const char* service : {"appsflyer", "firebase", "facebook"}) {
        const auto lines = FileLines(service);
        EXPECT_EQ(Find(lines, "event", "level_start"), nullptr) << service;
        EXPECT_EQ(Find(lines, "event", "level_finish"), nullptr) << service;
    }
    // No record of this service's own is looked for in this test, so its start is checked by its
    // flag.
    EXPECT_TRUE(FirebaseProvider::Instance()->IsInitialized());
    EXPECT_NE(Find(FileLines("facebook"), "event", "activate_app"), nullptr);

    // Every file the run wrote, and everything it logged.
    std::vector<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    for (const auto& logged : capture->Entries()) texts.push_back(logged.message);
    // Guards the loop below, which would pass without looking at anything if the walk over the
    // folder and the capture gave no texts.
    ASSERT_GT(texts.size(), 4u);
    for (const auto& text : texts) {
        EXPECT_EQ(text.find(TransactionId), std::string::npos) << text.substr(0, 300);
        EXPECT_EQ(text.find(ReceiptToken), std::string::npos) << text.substr(0, 300);
    }
}

} // namespace
