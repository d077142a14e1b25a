#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/device/store/PurchaseServiceStandIn.h"
#include "platform/engine/basics/Log.h"
#include "DeviceFixture.h"

using namespace engine;

namespace {

// The two products differ in what the store must fill in. Coins have no ready price text, so it is
// built from number and currency as "1.99 USD", and they carry a payout of 100. The other has its
// own text, which is used unchanged, and a quantity of 0, which means no payout.
std::vector<CatalogueProduct> Catalogue() {
    CatalogueProduct coins{"coins_pack", 0, 1.99, "", "USD", "Coins", "A pile of coins", 100, "coins"};
    CatalogueProduct noAds{"no_ads", 1, 4.99, "4,99 €", "EUR", "No ads", "Removes ads", 0, ""};
    return {coins, noAds};
}

// The last id has no catalogue entry. The store still initializes with it and knows it by id, but
// without metadata and not for sale.
const std::vector<ProductDefinition> Definitions = {
    {"coins_pack", ProductType::Consumable}, {"no_ads", ProductType::NonConsumable}, {"missing", ProductType::Consumable}};

class StoreStandIn : public qvtest::DeviceFixture {
protected:
    // The answer is what the game tells the store about each delivery: Complete finishes the
    // purchase, Pending leaves it unfinished, to be confirmed or delivered again. The callbacks
    // write into the fixture, which outlives the stores made by the tests.
    StoreListener Listening(PurchaseProcessingResult answer = PurchaseProcessingResult::Complete) {
        StoreListener l;
        l.onInitialized = [this] { heard.push_back("initialized"); };
        l.onInitializeFailed = [this](InitializationFailureReason r, const std::string& m) {
            heard.push_back(std::string("initFailed:") + InitializationFailureReasonName(r) + ":" + m);
        };
        l.processPurchase = [this, answer](const StoreProduct& p) {
            heard.push_back("process:" + p.definition.id);
            delivered.push_back(p);
            return answer;
        };
        l.onPurchaseFailed = [this](const StoreProduct& p, PurchaseFailureReason r) {
            heard.push_back("failed:" + p.definition.id + ":" + PurchaseFailureReasonName(r));
            failedProducts.push_back(p);
        };
        return l;
    }
    // Returns a store that has finished initializing with these settings. It waits the configured
    // delay plus a margin, so it suits settings whose initialization succeeds.
    std::unique_ptr<PurchaseServiceStandIn> Ready(PurchaseServiceStandInSettings settings = {},
                                                  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete) {
        auto store = std::make_unique<PurchaseServiceStandIn>(Catalogue(), settings);
        store->Initialize(Definitions, Listening(answer));
        Seconds(settings.initialize.delaySeconds + 0.1);
        EXPECT_TRUE(store->IsInitialized());
        // Drops "initialized" so tests see just what follows. The delivered list is left alone,
        // because purchases redelivered during initialization are counted there.
        heard.clear();
        return store;
    }
    std::vector<std::string> heard;
    std::vector<StoreProduct> delivered;
    std::vector<StoreProduct> failedProducts;
};

TEST_F(StoreStandIn, SellsTheCatalogueWithItsPricesAndReceipts) {
    auto store = std::make_unique<PurchaseServiceStandIn>(Catalogue());
    store->Initialize(Definitions, Listening());
    // Together with the next wait this brackets the default delay: not ready after 0.9 s, ready by
    // 1.1 s.
    Seconds(0.9);
    EXPECT_FALSE(store->IsInitialized());
    Seconds(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"initialized"});

    auto noAds = store->WithId("no_ads");
    ASSERT_TRUE(noAds && noAds->hasMetadata);
    EXPECT_EQ(noAds->metadata.localizedPriceString, "4,99 €");
    EXPECT_DOUBLE_EQ(noAds->metadata.localizedPrice, 4.99);
    EXPECT_EQ(noAds->metadata.isoCurrencyCode, "EUR");
    EXPECT_FALSE(noAds->hasPayout);
    auto coins = store->WithId("coins_pack");
    EXPECT_EQ(coins->metadata.localizedPriceString, "1.99 USD");
    EXPECT_TRUE(coins->hasPayout);
    EXPECT_DOUBLE_EQ(coins->payout.quantity, 100);
    // An id the store was asked for but cannot sell is returned as unavailable, unlike an empty
    // result for an id it does not know.
    auto missing = store->WithId("missing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->availableToPurchase);
    EXPECT_FALSE(missing->hasMetadata);

    store->InitiatePurchase("coins_pack");
    Seconds(1.6);
    store->InitiatePurchase("coins_pack"); // a consumable sells again, as a new transaction
    Seconds(1.6);
    EXPECT_EQ(heard, (std::vector<std::string>{"initialized", "process:coins_pack", "process:coins_pack"}));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_NE(delivered[0].transactionID, delivered[1].transactionID);
    auto receipt = nlohmann::json::parse(delivered[0].receipt);
    EXPECT_EQ(receipt["TransactionID"], delivered[0].transactionID);
    // The payload is JSON text stored as a string inside the receipt's JSON, so it takes a second
    // parse.
    auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    EXPECT_TRUE(payload.contains("json") && payload.contains("signature"));
    EXPECT_TRUE(store->Unfinished().empty()) << "completed purchases are finished";
    EXPECT_TRUE(store->Owned().empty()) << "consumables are not owned";
}

// Each row runs on a fresh store that its script prepares before the purchase. The expected text
// joins product id and failure reason, and no row may leave a charge behind. Products that cannot
// be sold fail within 0.1 s, without waiting for the store sheet.
TEST_F(StoreStandIn, PurchasesEndInTheirFailures) {
    struct Case {
        const char* name;
        std::function<void(PurchaseServiceStandIn&)> script;
        std::string product;
        double wait;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"declined", [](auto& s) { s.ScriptNextPurchase(PurchaseOutcome::Declined); }, "coins_pack", 1.6,
         "failed:coins_pack:PaymentDeclined"},
        {"cancelled", [](auto& s) { s.ScriptNextPurchase(PurchaseOutcome::Cancelled); }, "coins_pack", 1.6,
         "failed:coins_pack:UserCancelled"},
        {"store refuses",
         [](auto& s) {
             PurchaseServiceStandInSettings settings;
             // Here the store itself fails to answer the purchase, in contrast to a scripted
             // outcome; the listener hears the same PaymentDeclined and the message is not part of
             // what it gets.
             settings.purchase = StandInAnswer::Failing(1.f, "card refused");
             s.SetSettings(settings);
         },
         "coins_pack", 1.1, "failed:coins_pack:PaymentDeclined"},
        {"unavailable product", [](auto&) {}, "missing", 0.1, "failed:missing:ProductUnavailable"},
        {"unknown product", [](auto&) {}, "nope", 0.1, "failed:nope:ProductUnavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = Ready();
        c.script(*store);
        store->InitiatePurchase(c.product);
        Seconds(c.wait);
        EXPECT_EQ(heard, std::vector<std::string>{c.expected});
        EXPECT_TRUE(store->Charged().empty());
    }

    // The last row's failure is still in the list, and this store is built without Ready(), which
    // would have cleared it.
    heard.clear();
    PurchaseServiceStandInSettings slow;
    // Keeps the store initializing for 5 s, so the purchase below comes too early and is refused
    // within a frame.
    slow.initialize = StandInAnswer::After(5.f);
    PurchaseServiceStandIn cold(Catalogue(), slow);
    cold.Initialize(Definitions, Listening());
    cold.InitiatePurchase("coins_pack");
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"failed:coins_pack:PurchasingUnavailable"});

    auto store = Ready();
    store->InitiatePurchase("coins_pack");
    // Made while the first sheet is still open. The refusal comes at once and the first purchase
    // finishes later, which is why the failure stands first in the list.
    store->InitiatePurchase("no_ads");
    Seconds(1.6);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed:no_ads:ExistingPurchasePending", "process:coins_pack"}));
}

TEST_F(StoreStandIn, ASilentStoreSheetIsEndedByItsTimeOut) {
    PurchaseServiceStandInSettings settings;
    // The sheet gives no answer and is given up after 6 s: nothing is heard at 5.9 s, and the
    // failure is there at 6.1 s.
    settings.purchase = StandInAnswer::Never(6.f);
    auto store = Ready(settings);
    store->InitiatePurchase("coins_pack");
    Seconds(5.9);
    EXPECT_TRUE(heard.empty());
    Seconds(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"failed:coins_pack:Unknown"});
    store->InitiatePurchase("coins_pack"); // the lock went with the answer
    Frames(1);
    // Had the first purchase still held the lock, ExistingPurchasePending would have been added
    // within the frame. The new purchase is now waiting for its own time-out, so the count stays
    // at one.
    EXPECT_TRUE(heard.size() == 1u);
}

TEST_F(StoreStandIn, AnOwnedNonConsumableIsNeverChargedOrDeliveredTwice) {
    std::string original;
    {
        // The inner scope ends the first run before the second store reads what it left.
        auto store = Ready();
        store->InitiatePurchase("no_ads");
        Seconds(1.6);
        ASSERT_EQ(delivered.size(), 1u);
        original = delivered[0].transactionID;
        // Refused at once because the product is owned: no second delivery and no second charge,
        // just a failure carrying the first transaction.
        store->InitiatePurchase("no_ads");
        Frames(1);
        EXPECT_EQ(heard, (std::vector<std::string>{"process:no_ads", "failed:no_ads:DuplicateTransaction"}));
        EXPECT_EQ(failedProducts.back().transactionID, original) << "the duplicate names the earlier transaction";
        EXPECT_EQ(store->Charged(), std::vector<std::string>{"no_ads"});
    }
    // A new run (the store keeps what was bought): still owned; restore hands it back once.
    delivered.clear();
    auto store = Ready();
    // Ownership is known right after initialization, yet nothing was delivered by it; the single
    // delivery counted below comes from the restore.
    EXPECT_TRUE(store->WithId("no_ads")->hasReceipt);
    store->InitiatePurchase("no_ads");
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"failed:no_ads:DuplicateTransaction"});
    bool restored = false;
    store->RestoreTransactions([&](bool ok, const std::string&) { restored = ok; });
    Seconds(1.1);
    EXPECT_TRUE(restored);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].transactionID, original);
    EXPECT_TRUE(store->Charged().empty()) << "restoring charges nothing";
}

TEST_F(StoreStandIn, PendingPaymentsAndPurchasesLeftPendingArriveLater) {
    auto store = Ready();
    store->ScriptNextPurchase(PurchaseOutcome::Pending);
    // The sheet closes normally but the payment stays open, so neither success nor failure is
    // reported until it clears, here within the next 5 s.
    store->InitiatePurchase("coins_pack");
    Seconds(1.6);
    EXPECT_TRUE(heard.empty()) << "the payment has not cleared";
    Seconds(5.0);
    EXPECT_EQ(heard, std::vector<std::string>{"process:coins_pack"});

    PurchaseServiceStandInSettings never;
    // A negative time means the payment does not clear. The purchase's own time-out then ends the
    // wait: silence at 7.9 s, PaymentDeclined by 8.1 s.
    never.pendingSeconds = -1;
    never.outcome = static_cast<int>(PurchaseOutcome::Pending);
    never.purchase.timeoutSeconds = 8.f;
    store->SetSettings(never);
    heard.clear();
    store->InitiatePurchase("coins_pack");
    Seconds(7.9);
    EXPECT_TRUE(heard.empty());
    Seconds(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"failed:coins_pack:PaymentDeclined"});

    // The game keeps a purchase pending: the store delivers it again at the next start.
    store.reset();
    heard.clear();
    delivered.clear();
    {
        auto first = Ready({}, PurchaseProcessingResult::Pending);
        first->InitiatePurchase("no_ads");
        Seconds(1.6);
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(first->Unfinished().count("no_ads"), 1u);
    }
    // Copied out so the redelivery can be compared with it. The delivered list has to keep its
    // entry for the counts of two below.
    const std::string transaction = delivered[0].transactionID;
    auto second = std::make_unique<PurchaseServiceStandIn>(Catalogue());
    second->Initialize(Definitions, Listening(PurchaseProcessingResult::Pending));
    // The unfinished purchase arrives during initialization, without any call to buy or restore.
    Seconds(1.1);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].transactionID, transaction) << "the same transaction, not a new charge";
    // Settles the purchase after the listener answered Pending a second time. It is named by
    // product, not by transaction.
    second->ConfirmPendingPurchase("no_ads");
    EXPECT_TRUE(second->Unfinished().empty());
    second.reset();
    // This listener would accept a delivery, so a third entry would show up if the confirmation
    // had not been saved.
    auto third = Ready();
    EXPECT_EQ(delivered.size(), 2u) << "confirmed: not delivered again";
}

// Covers a store that refuses, one that stays silent until its time-out and one that answers but
// has none of the products. The third differs from the usual definitions, where one missing
// product among three does no harm.
TEST_F(StoreStandIn, InitialisationAndRestoreFailOrTimeOut) {
    struct Case {
        StandInAnswer initialize;
        std::vector<ProductDefinition> products;
        double wait;
        std::string expected;
    };
    for (const Case& c :
         {Case{StandInAnswer::Failing(1.f, "no billing"), Definitions, 1.1, "initFailed:PurchasingUnavailable:no billing"},
          Case{StandInAnswer::Never(4.f), Definitions, 4.1, "initFailed:PurchasingUnavailable:timed out"},
          Case{StandInAnswer::After(1.f), {{"missing", ProductType::Consumable}}, 1.1,
               "initFailed:NoProductsAvailable:none of the products is in the catalogue"}}) {
        heard.clear();
        PurchaseServiceStandInSettings settings;
        settings.initialize = c.initialize;
        PurchaseServiceStandIn store(Catalogue(), settings);
        store.Initialize(c.products, Listening());
        Seconds(c.wait);
        EXPECT_EQ(heard, std::vector<std::string>{c.expected});
        EXPECT_FALSE(store.IsInitialized());
    }

    for (const StandInAnswer& answer : {StandInAnswer::Failing(1.f, "offline"), StandInAnswer::Never(3.f)}) {
        PurchaseServiceStandInSettings settings;
        settings.restore = answer;
        auto store = Ready(settings);
        std::vector<std::string> results;
        store->RestoreTransactions([&](bool ok, const std::string& e) { results.push_back(ok ? "ok" : e); });
        // Long enough for both rows, the failure after 1 s and the time-out after 3 s. The single
        // result expected below also shows that the callback ran once.
        Seconds(3.1);
        // The answers flag is true for a failure that is reported and false for silence, so it
        // selects which error text to expect.
        EXPECT_EQ(results, std::vector<std::string>{answer.answers ? "offline" : "timed out"});
    }
}

TEST_F(StoreStandIn, ABrokenPurchasesFileStartsEmptyWithOneError) {
    // No store has run in this test yet, so the folder is made by hand. The temporary stream on
    // the next line closes at the end of its statement, which puts the text on disk before the
    // store reads it.
    std::filesystem::create_directories(folder / "device");
    std::ofstream(folder / "device" / "store.json") << "{not json";
    LogCapture capture;
    auto store = Ready();
    EXPECT_EQ(capture.Count(LogLevel::Error, "store.json"), 1);
    EXPECT_TRUE(store->Owned().empty());
    // The store must stay usable after the bad file, so the purchase goes through as on a first
    // run.
    store->InitiatePurchase("no_ads");
    Seconds(1.6);
    EXPECT_EQ(heard, std::vector<std::string>{"process:no_ads"});
}

} // namespace
