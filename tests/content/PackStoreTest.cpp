// The store in the running game: the pack booted as the executable boots it, its products sold
// by the store stand-in with the pack's own catalogue. The menu's "Remove ads" button is tapped
// as a finger would; other purchases go through InAppManager::PurchaseProduct, the entry point
// offers and the shop use. A "relaunch" shuts the engine down and boots it again on the same
// data folder, as a new process would.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "economy/currencies/CurrencyHandlers.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/store/PurchaseServiceStandIn.h"
#include "platform/engine/basics/Log.h"
#include "platform/tasks/MainThread.h"
#include "platform/ui/controls/Button.h"
#include "save/QuorvalenSave.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsReports.h"
#include "services/store/AvailableInAppProduct.h"
#include "services/store/InAppInfo.h"
#include "services/store/InAppManager.h"
#include "services/store/InAppManagerSaveData.h"
#include "ui/TextUniversal.h"

using namespace qv;

namespace {

class RecordingPurchases : public qvtest::RecordingAnalytics {
public:
    // Keeps a copy of the reported info, so a test can check both its fields and how many reports
    // were made.
    void SendPurchase(const AnalyticsPurchaseInfo& info) override { purchases.push_back(info); }
    std::vector<AnalyticsPurchaseInfo> purchases;
};

// The store as the game reaches it, around the stand-in: it can fail initialisation with "no
// products" a number of times, look at the disk when the game confirms a purchase, and lose
// confirmations (the game killed right before the store heard of it).
class WatchedStore : public engine::IPurchaseService {
public:
    explicit WatchedStore(std::shared_ptr<engine::IPurchaseService> inner) : inner(std::move(inner)) {}
    void Initialize(const std::vector<engine::ProductDefinition>& products, engine::StoreListener listener) override {
        // The time is noted before the failure check, so failed attempts count too: three failures
        // and one success leave four entries.
        initializeTimes.push_back(engine::MainThread::Now());
        if (failInitializations > 0) {
            --failInitializations;
            // The handler is copied out because the listener is gone once this call returns, and
            // the failure is posted to the main thread rather than called from inside Initialize.
            auto failed = listener.onInitializeFailed;
            engine::MainThread::Post([failed] {
                if (failed) failed(engine::InitializationFailureReason::NoProductsAvailable, "no products yet");
            });
            // The inner store is not told of a failed attempt, so it stays uninitialised until the
            // counter has run down to zero.
            return;
        }
        inner->Initialize(products, std::move(listener));
    }
    bool IsInitialized() const override { return inner->IsInitialized(); }
    std::optional<engine::StoreProduct> WithId(const std::string& id) const override {
        auto product = inner->WithId(id);
        // The price is changed on the product about to be returned, so the inner store's own entry
        // keeps its text, and All() still gives the original prices.
        if (product && !priceText.empty()) product->metadata.localizedPriceString = priceText;
        return product;
    }
    std::vector<engine::StoreProduct> All() const override { return inner->All(); }
    void InitiatePurchase(const std::string& id) override { inner->InitiatePurchase(id); }
    void ConfirmPendingPurchase(const std::string& id) override {
        // The hook runs before the confirmation is passed on, so what it reads from disk is the
        // state before the store has heard anything.
        if (onConfirm) onConfirm(id);
        // A dropped confirmation leaves the purchase in the inner store's unfinished list, which
        // is what makes it deliver the product again after a relaunch.
        if (!loseConfirmations) inner->ConfirmPendingPurchase(id);
    }
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override {
        inner->RestoreTransactions(std::move(done));
    }

    std::shared_ptr<engine::IPurchaseService> inner;
    // Counts down by one with each failed Initialize; zero lets calls through.
    int failInitializations = 0;
    bool loseConfirmations = false;
    std::string priceText; // what the store shows for every product, when set
    std::function<void(const std::string&)> onConfirm;
    std::vector<double> initializeTimes;
};

// Holds the store, wrapper and recorder of the current boot. Tests read the game through its
// singletons, which have to be fetched again after a relaunch because the engine behind them has
// been rebuilt.
class PackStoreTest : public qvtest::PackLevelFixture {
protected:
    PackStoreTest() : PackLevelFixture("qv_packstore") {}

    void SetUp() override {
        ResetProcessState();
        // The hook stays set for the whole test, so the boot inside Relaunch installs a wrapped
        // store as well.
        beforeFirstScene = [this] { InstallStore(); };
        PackLevelFixture::SetUp();
        // A failed ASSERT in a helper returns from that helper alone, so the caller has to look
        // for it before going on.
        if (HasFatalFailure()) return;
        AfterBoot();
    }
    void TearDown() override {
        // The base shuts down first and the static data is cleared after, so nothing from this
        // test reaches the next one in the same process.
        PackLevelFixture::TearDown();
        ResetProcessState();
    }
    // What a new process starts with: the class-wide save data at its defaults.
    static void ResetProcessState() {
        // These members are static and outlive the engine. Left as they were, a relaunch would
        // still find no_ads owned even with its save files deleted.
        InAppManagerSaveData::PurchasedProducts.clear();
        InAppManagerSaveData::GrantedTransactions.clear();
        AdvertisementManagerSaveData::IsAdsDisabled = false;
    }
    void InstallStore() {
        standIn = std::dynamic_pointer_cast<engine::PurchaseServiceStandIn>(engine::DeviceServices::Store());
        ASSERT_NE(standIn, nullptr);
        if (configureStandIn) configureStandIn(*standIn);
        watched = std::make_shared<WatchedStore>(standIn);
        if (configureWatched) configureWatched(*watched);
        engine::DeviceServices::SetStore(watched);
    }
    void AfterBoot() {
        // A new recorder is made at each boot, so after a relaunch the purchases list is empty and
        // counts that run alone.
        analytics = std::make_shared<RecordingPurchases>();
        AnalyticsManager::Instance()->AddImplementation(analytics);
        ASSERT_TRUE(RunUntil([] { return ScreensManager::Instance()->GetCurrentScreen<MenuScreen>() != nullptr; }));
        Seconds(0.5f);
    }
    // Shuts the game down and starts it again on the same folders, the store's own record kept.
    void Relaunch(const std::function<void()>& whileDown = nullptr) {
        // The engine goes down before the static data is reset, because the shutdown writes the
        // saves; resetting first would put the emptied data on disk.
        engine.reset();
        ResetProcessState();
        // Runs between shutdown and boot, so files removed here are not written back before the
        // next start reads them.
        if (whileDown) whileDown();
        StartAsTheExecutable();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
        AfterBoot();
    }
    bool StoreReady() { return RunUntil([] { return InAppManager::Instance()->IsInitialized(); }, 60 * 10); }
    std::shared_ptr<InAppInfo> Product(const std::string& id) const {
        auto available = InAppManager::Instance()->GetAvailableProduct(id);
        // Null when the product is not available; Buy passes that null on to the manager as it is.
        return available ? available->Info : nullptr;
    }
    // Buys through the store flow's entry point; the answer, or "none" when none came.
    std::string Buy(const std::string& id, float seconds = 4) {
        // The string is shared with the callback, so an answer that comes after Buy has returned
        // still has somewhere to go. The id is added only when the answer carries a product:
        // "success:no_ads" with one, plain "failure" without.
        auto answer = std::make_shared<std::string>("none");
        InAppManager::Instance()->PurchaseProduct(Product(id), [answer](bool success, std::shared_ptr<InAppInfo> info) {
            *answer = std::string(success ? "success" : "failure") + (info ? ":" + info->PurchaseId() : std::string());
        });
        Seconds(seconds);
        return *answer;
    }
    engine::Transform* MenuChild(const std::string& name) const {
        auto* menu = ScreensManager::Instance()->GetCurrentScreen<MenuScreen>();
        return menu ? ComponentUtils::FindDeepChild(menu->transform(), name) : nullptr;
    }
    std::string SaveFile(const std::string& type) const {
        // A missing file gives an empty string, so a search in it finds nothing instead of failing
        // here.
        std::ifstream file(root / "data" / (type + QuorvalenSave::FileExt));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    double SavedBalance() const {
        const std::string text = SaveFile("MainCurrencySaveData");
        const size_t at = text.find("\"Balance\":");
        // The key with its quotes and colon is 10 characters long, so the number starts at at +
        // 10: "Balance":1500} gives 1500, as strtod stops at the brace. A missing key gives -1.
        return at == std::string::npos ? -1 : std::strtod(text.c_str() + at + 10, nullptr);
    }
    std::string AnalyticsLogs() const {
        std::string all;
        // The files are joined in whatever order the directory lists them, so the result suits
        // counting and searching but not checks on order.
        for (const auto& entry : std::filesystem::directory_iterator(root / "data" / "analytics")) {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            all += text.str();
        }
        return all;
    }
    static int Occurrences(const std::string& text, const std::string& part) {
        int count = 0;
        // The search resumes after the whole match, so overlapping matches count once: "aa" occurs
        // twice in "aaaa". The part must not be empty, or the position would not move on.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
        return count;
    }
    // The banner as the game shows it (the strip under it follows this state).
    static bool BannerVisible() {
        const auto& info = AdvertisementManager::Instance()->CurrentBannerInfo();
        return info && info->IsActive;
    }

    std::shared_ptr<engine::PurchaseServiceStandIn> standIn;
    std::shared_ptr<WatchedStore> watched;
    std::shared_ptr<RecordingPurchases> analytics;
    // Both hooks are read by InstallStore during a boot. SetUp has already booted when a test body
    // starts, so setting one has no effect until Relaunch.
    std::function<void(engine::PurchaseServiceStandIn&)> configureStandIn;
    std::function<void(WatchedStore&)> configureWatched;
};

TEST_F(PackStoreTest, RemoveAdsInTheMenuBuysNoAdsAndARelaunchWithoutTheSavesGetsItBackByRestore) {
    engine::LogCapture log(true);
    ASSERT_TRUE(StoreReady());
    engine::Transform* button = MenuChild("RemoveAdsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy());
    auto* price = ComponentUtils::FindDeepChild(button, "Price")->GetComponent<TextUniversal>();
    EXPECT_EQ(price->Text(), "$4.99") << "the store's price";
    Seconds(3);
    // Used for the failure text alone; the test holds whether or not a banner was up before the
    // purchase.
    const bool bannerBefore = BannerVisible();

    ASSERT_TRUE(TapOn(button));
    EXPECT_TRUE(standIn->Charged().empty()) << "the store's sheet is up";
    ASSERT_TRUE(RunUntil([] { return AdvertisementManagerSaveData::IsAdsDisabled; }, 60 * 4));
    EXPECT_EQ(standIn->Charged(), std::vector<std::string>{"no_ads"}) << "bought through the store's sheet";
    Seconds(0.5f);
    EXPECT_FALSE(button->gameObject()->activeInHierarchy()) << "the offer goes once ads are off";
    EXPECT_FALSE(BannerVisible()) << (bannerBefore ? "the banner was up before" : "no banner before");
    EXPECT_FALSE(AdvertisementManager::Instance()->CanShowAd()) << "no more interstitials";
    EXPECT_EQ(InAppManager::PurchasedProducts(), std::vector<std::string>{"no_ads"});
    EXPECT_NE(SaveFile("AdvertisementManagerSaveData").find("\"IsAdsDisabled\":true"), std::string::npos);
    EXPECT_NE(SaveFile("InAppManagerSaveData").find("\"no_ads\""), std::string::npos);
    EXPECT_EQ(standIn->Unfinished().size(), 0u) << "confirmed to the store";
    ASSERT_EQ(analytics->purchases.size(), 1u);
    EXPECT_EQ(analytics->purchases[0].ProductId, "no_ads");
    EXPECT_EQ(analytics->purchases[0].InappType, "no_ads");
    // The report splits the price the button shows as "$4.99" into the bare number and the
    // currency code.
    EXPECT_EQ(analytics->purchases[0].LocalizedPriceString, "4.99");
    EXPECT_EQ(analytics->purchases[0].Currency, "USD");
    EXPECT_EQ(analytics->purchases[0].Quantity, 1);
    // Pushes the queued events out now, and the second that follows gives the log files time to be
    // written before they are read.
    AnalyticsManager::Instance()->ForceSendAllEvents();
    Seconds(1);
    const std::string logs = AnalyticsLogs();
    EXPECT_EQ(Occurrences(logs, "payment_succeed"), 1) << logs;
    EXPECT_EQ(Occurrences(logs, "af_purchase"), 1) << logs;
    const std::string transaction = standIn->Owned().at("no_ads");
    EXPECT_EQ(logs.find(transaction), std::string::npos) << "a transaction id only as a digest";
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(transaction), std::string::npos) << entry.message;

    // The two save files lost (after the shutdown wrote them); the store still knows what was bought.
    Relaunch([this] {
        ASSERT_TRUE(std::filesystem::remove(root / "data" / (std::string("AdvertisementManagerSaveData") + QuorvalenSave::FileExt)));
        ASSERT_TRUE(std::filesystem::remove(root / "data" / (std::string("InAppManagerSaveData") + QuorvalenSave::FileExt)));
        // The store's own record has to survive, as it is the one place left that knows no_ads was
        // bought.
        ASSERT_TRUE(std::filesystem::exists(root / "data" / "device" / "store.json"));
    });
    ASSERT_FALSE(HasFatalFailure());
    // Checked before waiting for the store, since the restore that turns ads off again follows
    // initialisation.
    EXPECT_FALSE(AdvertisementManagerSaveData::IsAdsDisabled);
    ASSERT_TRUE(StoreReady());
    ASSERT_TRUE(RunUntil([] { return AdvertisementManagerSaveData::IsAdsDisabled; }, 60 * 4)) << "restored after initialisation";
    EXPECT_EQ(InAppManager::PurchasedProducts(), std::vector<std::string>{"no_ads"});
    EXPECT_TRUE(analytics->purchases.empty()) << "a restore is no purchase";
    EXPECT_EQ(standIn->Charged().size(), 0u) << "nothing charged in this run";
    Seconds(0.5f);
    ASSERT_NE(MenuChild("RemoveAdsButton"), nullptr);
    EXPECT_FALSE(MenuChild("RemoveAdsButton")->gameObject()->activeInHierarchy());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackStoreTest, AConsumableGrantsEveryTimeANonConsumableOnceAndADuplicateWithoutASecondReport) {
    ASSERT_TRUE(StoreReady());
    MainMoneyHandler* money = MainMoneyHandler::Instance();
    const double start = money->Balance();
    EXPECT_EQ(Buy("coins_small"), "success:coins_small");
    EXPECT_EQ(Buy("coins_small"), "success:coins_small");
    // Two packs of 1000 coins each.
    EXPECT_DOUBLE_EQ(money->Balance(), start + 2000);
    EXPECT_TRUE(InAppManager::PurchasedProducts().empty()) << "consumables are not owned";

    EXPECT_EQ(Buy("no_ads"), "success:no_ads");
    EXPECT_TRUE(AdvertisementManagerSaveData::IsAdsDisabled);
    // Delivered again by a restore: nothing applied twice.
    InAppManager::Instance()->RestorePurchase();
    Seconds(2);
    EXPECT_EQ(InAppManager::PurchasedProducts(), std::vector<std::string>{"no_ads"});
    EXPECT_DOUBLE_EQ(money->Balance(), start + 2000);
    // Two coin packs and one no_ads; the restore added no report.
    ASSERT_EQ(analytics->purchases.size(), 3u);
    EXPECT_EQ(analytics->purchases[0].Data, "main") << "the payout's data";
    // For coins the quantity is the payout, 1000, not the number of packs bought.
    EXPECT_EQ(analytics->purchases[0].Quantity, 1000);

    // The save lost its record, the store refuses a second sale as a duplicate carrying the
    // first transaction: granted again, reported once.
    InAppManagerSaveData::PurchasedProducts.clear();
    InAppManagerSaveData::GrantedTransactions.clear();
    // Ads are turned back on so that the check after the purchase proves a new grant and not the
    // old state.
    AdvertisementManager::Instance()->SetIsAdsDisabled(false);
    EXPECT_EQ(Buy("no_ads"), "success:no_ads");
    EXPECT_TRUE(AdvertisementManagerSaveData::IsAdsDisabled);
    EXPECT_EQ(InAppManager::PurchasedProducts(), std::vector<std::string>{"no_ads"});
    EXPECT_EQ(analytics->purchases.size(), 3u) << "no second report";
    EXPECT_EQ(standIn->Charged(), (std::vector<std::string>{"coins_small", "coins_small", "no_ads"}));
}

TEST_F(PackStoreTest, ARestoreDuringAPendingPurchaseDoesNotFinishIt) {
    ASSERT_TRUE(StoreReady());
    ASSERT_EQ(Buy("no_ads"), "success:no_ads");
    // The save lost its record, so the restore grants it again.
    InAppManagerSaveData::PurchasedProducts.clear();
    InAppManagerSaveData::GrantedTransactions.clear();
    AdvertisementManager::Instance()->SetIsAdsDisabled(false);
    // Drops the report of the first no_ads purchase, so the single report counted at the end can
    // be the coins alone.
    analytics->purchases.clear();

    auto settings = engine::PurchaseServiceStandInSettings{};
    settings.outcome = static_cast<int>(engine::PurchaseOutcome::Pending);
    // The purchase stays pending past the two waits of 2 seconds around the restore, and the last
    // 3 seconds take it over the limit.
    settings.pendingSeconds = 4;
    standIn->SetSettings(settings);
    auto answer = std::make_shared<std::string>("none");
    InAppManager::Instance()->PurchaseProduct(Product("coins_small"), [answer](bool success, std::shared_ptr<InAppInfo> info) {
        *answer = std::string(success ? "success:" : "failure:") + (info ? info->PurchaseId() : "");
    });
    Seconds(2);
    InAppManager::Instance()->RestorePurchase();
    Seconds(2);
    EXPECT_TRUE(AdvertisementManagerSaveData::IsAdsDisabled) << "the restore granted no_ads";
    EXPECT_EQ(*answer, "none") << "the coins purchase is still pending";
    EXPECT_TRUE(InAppManager::Instance()->IsPurchaseLocked());
    // The refusal comes without waiting and without a product, hence "failure" with no id after
    // it.
    EXPECT_EQ(Buy("coins_large", 0), "failure") << "one purchase at a time";
    Seconds(3);
    EXPECT_EQ(*answer, "success:coins_small");
    ASSERT_EQ(analytics->purchases.size(), 1u) << "the restore is not reported";
    EXPECT_EQ(analytics->purchases[0].ProductId, "coins_small");
}

TEST_F(PackStoreTest, TheGrantIsOnDiskBeforeTheStoreHearsAndAKilledConfirmationGrantsOnce) {
    std::vector<std::string> onDiskAtConfirm;
    // The hook is set on the wrapper at boot and notes the saved balance at the moment of each
    // confirmation. It refers to a local list, so it must not be called once the test body has
    // ended.
    configureWatched = [this, &onDiskAtConfirm](WatchedStore& store) {
        store.onConfirm = [this, &onDiskAtConfirm](const std::string& id) {
            onDiskAtConfirm.push_back(id + ":" + std::to_string(static_cast<long long>(SavedBalance())));
        };
    };
    Relaunch(); // with the watched store's hooks in place from the first scene on
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StoreReady());
    MainMoneyHandler* money = MainMoneyHandler::Instance();
    const double start = money->Balance();
    ASSERT_EQ(Buy("coins_small"), "success:coins_small");
    EXPECT_EQ(onDiskAtConfirm, std::vector<std::string>{"coins_small:" + std::to_string(static_cast<long long>(start + 1000))});

    // The game dies after saving the grant, before the store hears of it.
    watched->loseConfirmations = true;
    // The player still gets a success, because the grant is made and saved before the confirmation
    // that is lost.
    ASSERT_EQ(Buy("coins_small"), "success:coins_small");
    EXPECT_DOUBLE_EQ(money->Balance(), start + 2000);
    ASSERT_EQ(standIn->Unfinished().count("coins_small"), 1u);
    // The next wrapper starts with default fields, so it passes confirmations on, and without the
    // hook it adds nothing to the list.
    configureWatched = nullptr;
    Relaunch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StoreReady());
    Seconds(2);
    EXPECT_TRUE(standIn->Unfinished().empty()) << "delivered again and confirmed this time";
    // The handler is fetched anew because the earlier pointer belongs to the engine that was shut
    // down. The balance stays at start + 2000 although the second pack was delivered twice.
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), start + 2000) << "not granted twice";
}

TEST_F(PackStoreTest, TwoTapsBeforeInitialisationBuyOnce) {
    configureStandIn = [](engine::PurchaseServiceStandIn& store) {
        auto settings = engine::PurchaseServiceStandInSettings{};
        // Holds initialisation back long enough for the menu to appear and both taps to land
        // before the store is ready.
        settings.initialize = engine::StandInAnswer::After(6);
        store.SetSettings(settings);
    };
    Relaunch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(InAppManager::Instance()->IsInitialized());
    engine::Transform* button = MenuChild("RemoveAdsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(TapOn(button));
    ASSERT_TRUE(TapOn(button));
    EXPECT_TRUE(standIn->Charged().empty());
    ASSERT_TRUE(StoreReady());
    ASSERT_TRUE(RunUntil([] { return AdvertisementManagerSaveData::IsAdsDisabled; }, 60 * 4));
    // Gives a second purchase time to show up, so the single charge checked next is not just an
    // early look.
    Seconds(1);
    EXPECT_EQ(standIn->Charged(), std::vector<std::string>{"no_ads"});
    EXPECT_EQ(analytics->purchases.size(), 1u);
}

TEST_F(PackStoreTest, TheButtonShowsTheStorePriceWithADecimalPoint) {
    configureWatched = [](WatchedStore& store) { store.priceText = "4,99\u00a0€"; };
    Relaunch();
    ASSERT_FALSE(HasFatalFailure());
    engine::Transform* button = MenuChild("RemoveAdsButton");
    ASSERT_NE(button, nullptr);
    auto* price = ComponentUtils::FindDeepChild(button, "Price")->GetComponent<TextUniversal>();
    // The store may already have answered by now, so the default price is checked only while it
    // has not.
    if (!InAppManager::Instance()->IsInitialized()) EXPECT_EQ(price->Text(), "$4.99") << "the default until the store answers";
    ASSERT_TRUE(StoreReady());
    Frames(2);
    EXPECT_EQ(price->Text(), "4.99\u00a0€") << "the store's text, its decimal comma a point";
}

TEST_F(PackStoreTest, NoProductsRetriesWithBackOffAndAPurchaseThatNeverAnswersLetsGo) {
    // Three failures make four attempts, with waits of 5, 10 and 20 seconds between them, each
    // double the one before.
    configureWatched = [](WatchedStore& store) { store.failInitializations = 3; };
    configureStandIn = [](engine::PurchaseServiceStandIn& store) {
        auto settings = engine::PurchaseServiceStandInSettings{};
        settings.outcome = static_cast<int>(engine::PurchaseOutcome::Pending);
        settings.pendingSeconds = 150; // clears after the game gave it up
        settings.purchase = engine::StandInAnswer::After(1.5f);
        settings.purchase.timeoutSeconds = 300;
        store.SetSettings(settings);
    };
    Relaunch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return InAppManager::Instance()->IsInitialized(); }, 60 * 60));
    const auto& times = watched->initializeTimes;
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[1] - times[0], 5, 0.2);
    EXPECT_NEAR(times[2] - times[1], 10, 0.2);
    EXPECT_NEAR(times[3] - times[2], 20, 0.2);

    engine::Transform* button = MenuChild("RemoveAdsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(TapOn(button));
    auto blocked = [] {
        // The block type is a set of bits, so the test looks at the Default bit and ignores others
        // that may be set with it.
        return (static_cast<int>(ScreensManager::Instance()->CurrentBlockType()) & static_cast<int>(ScreenBlockType::Default)) != 0;
    };
    Seconds(60);
    EXPECT_TRUE(InAppManager::Instance()->IsPurchaseLocked());
    EXPECT_TRUE(blocked());
    // 60 + 62 = 122 seconds after the tap, just past the point where the game lets go of the
    // purchase and unblocks the screen.
    Seconds(62);
    EXPECT_FALSE(InAppManager::Instance()->IsPurchaseLocked()) << "given up after about two minutes";
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(AdvertisementManagerSaveData::IsAdsDisabled);
    // 122 + 32 = 154 seconds, past the 1.5 second answer and the 150 pending seconds together, so
    // the payment has cleared by now.
    Seconds(32);
    EXPECT_TRUE(AdvertisementManagerSaveData::IsAdsDisabled) << "the late payment still grants";
    EXPECT_EQ(analytics->purchases.size(), 1u);
}

} // namespace
