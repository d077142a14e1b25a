// The currencies: start balance from the configuration or an earlier version's file, changes
// and spends with their balance events, the refresh switch that holds events back, saving
// across launches, and currency rewards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "core/components/SimpleSceneObjects.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/currencies/ResourceHandlerCreator.h"
#include "platform/engine/objects/GameObject.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "save/QuorvalenSave.h"
#include "support/SavedServicesFixture.h"

using namespace qv;

namespace {

// Runs the currency handlers, reached through their Instance() calls, on three configurations made
// in SetUp instead of real assets. The lookup installed there serves these configurations, so
// balances start at 100, 5 and 0 unless a save or an older file says otherwise. Tests change a
// balance through a handler, then read it back from Balance() or from the shared events list that
// Record fills. For a new launch they first write the files, then call Relaunch, then ask for the
// handlers again.
class Currencies : public qvtest::SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        // The first element names std::pair and the braced ones after it take on its type, so
        // value is a float in all three.
        for (auto [name, value] : {std::pair{"MainCurrencyData", 100.f}, {"PremiumCurrencyData", 5.f}, {"KeysCurrencyData", 0.f}}) {
            auto config = engine::ScriptableObject::CreateInstance<CurrencyDataConfig>();
            config->SetName(name);
            config->defaultValue = value;
            configs.push_back(config);
        }
        // A configuration matches when its name contains the key, and the first match wins. An
        // unmatched key gets the main configuration, so it would start from 100 instead of
        // failing. Other asset types get null.
        ConfigLookup::SetProvider([this](std::type_index type, const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
            if (type != typeid(CurrencyDataConfig)) return nullptr;
            for (const auto& config : configs)
                if (config->GetName().find(key) != std::string::npos) return config;
            return configs.front();
        });
    }
    void TearDown() override {
        // The provider captured this fixture. Left in place, it would let a later lookup read
        // configs after the fixture is gone.
        ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    void WriteLegacyCurrencies(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the cache is dropped. An existing file is overwritten, not appended to.
        std::ofstream(folder / CurrencyHandlerSaveData::LegacyFile) << json;
        engine::LegacyStore::ClearCache();
    }
    // Records every balance event of a currency.
    std::vector<CurrencyUpdateData>& Record(ICurrencyHandler* handler) {
        // Each call adds one more subscriber to the same list: recording a handler twice would
        // store its events twice, and two handlers would mix their events.
        handler->UpdateBalance.Subscribe([this](CurrencyUpdateData data) { events.push_back(data); });
        return events;
    }

    // Kept in the order main, premium, keys; tests pick the main one as configs[0].
    std::vector<std::shared_ptr<CurrencyDataConfig>> configs;
    std::vector<CurrencyUpdateData> events;
};

} // namespace

TEST_F(Currencies, FreshInstallStartsFromTheConfigurationAndEarlierBalancesAreTakenOver) {
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), 100.0);
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), 5.0);
    EXPECT_EQ(MainMoneyHandler::Instance()->CurrencyData(), configs[0]);

    // A launch after an earlier version: its balances, of whatever number kind, are kept; a
    // value that is no number reads as 0.
    engine.reset();
    RemoveAllSaved();
    // The old file goes in after the wipe and before the relaunch, so the next handlers find it
    // and no newer save. The three values are a fraction, an integer and a string.
    WriteLegacyCurrencies(R"({"CURRENCY_MAIN": 250.5, "keys_currency": 3, "CURRENCY_PREMIUM": "lots"})");
    Relaunch();
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), 250.5);
    EXPECT_DOUBLE_EQ(KeysCurrencyHandler::Instance()->Balance(), 3.0);
    // 0 and not the configured 5: the key is present, so its unreadable value counts as a balance
    // and the configuration is not asked.
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), 0.0);
}

TEST_F(Currencies, ChangesAndSpendsReportEachBalanceWithThePreviousOne) {
    MainMoneyHandler* money = MainMoneyHandler::Instance();
    Record(money);
    int payerRefreshes = 0;
    // Rises with each balance event, adds and sets included, not with spends alone; hence the 6
    // below.
    money->OnSpendImplRefresh.Subscribe([&] { ++payerRefreshes; });

    money->AddResource(50);
    money->RemoveResource(20);
    money->SetResource(200);
    EXPECT_TRUE(money->TrySpend(0)) << "spending nothing succeeds and still reports";
    // A refused spend raises no event, so the seven changes and spends around it leave six entries
    // in the list.
    EXPECT_FALSE(money->TrySpend(200.5));
    bool paid = false;
    // The callback has answered by the time the call returns, since paid is read on the next line.
    money->TrySpendValue([&](bool ok) { paid = ok; }, 200);
    EXPECT_TRUE(paid);
    EXPECT_DOUBLE_EQ(money->Balance(), 0.0);
    money->RemoveResource(10);
    EXPECT_DOUBLE_EQ(money->Balance(), -10.0) << "no clamping";

    // Pairs of new and previous balance. Each previous value is the new one of the pair before:
    // 100 + 50 = 150, 150 - 20 = 130, set to 200, spend 0, spend 200, remove 10.
    const std::vector<std::pair<double, double>> expected = {{150, 100}, {130, 150}, {200, 130}, {200, 200}, {0, 200}, {-10, 0}};
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(events[i].newBalance, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(events[i].oldBalance, expected[i].second) << i;
    }
    EXPECT_EQ(payerRefreshes, 6);
    EXPECT_FALSE(money->CanSpendValue(1));
}

TEST_F(Currencies, HeldBackRefreshReportsTheWholeDifferenceOnce) {
    MainMoneyHandler* money = MainMoneyHandler::Instance();
    auto reward = engine::ScriptableObject::CreateInstance<MainCurrencyRewardSO>();
    reward->amountToAdd = 50;
    // Both overloads add at once and report nothing: the reward brings its 50, the plain number
    // 25, so 100 becomes 175.
    money->CollectWithoutUpdateBalance(*reward);
    money->CollectWithoutUpdateBalance(25);
    EXPECT_DOUBLE_EQ(money->Balance(), 175.0) << "the balance changes at once";
    Record(money); // subscribed after the collects
    EXPECT_TRUE(events.empty());

    money->SwitchBalanceRefresh(false, true);
    money->AddResource(5);
    money->AddResource(5);
    EXPECT_TRUE(events.empty()) << "nothing is reported while refreshing is off";
    // Switching back on sends one event for all that was held back: 50 + 25 from the collects and
    // 5 + 5 from the adds take 100 to 185.
    money->EnableBalanceRefresh();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_DOUBLE_EQ(events[0].oldBalance, 100.0) << "the balance from before the collects";
    EXPECT_DOUBLE_EQ(events[0].newBalance, 185.0);

    // The remembered balance is now the current 185, and switching the refresh with these
    // arguments adds no second event.
    money->RememberBalance();
    money->SwitchBalanceRefresh(true, false);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Currencies, BalancesAreSavedAndANegativeOneStartsOverFromTheConfiguration) {
    MainMoneyHandler::Instance()->AddResource(23);
    // After the relaunch this balance is the keys configuration's default of 0, not -4.
    KeysCurrencyHandler::Instance()->SetResource(-4);
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    Relaunch();
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), 123.0);
    EXPECT_DOUBLE_EQ(KeysCurrencyHandler::Instance()->Balance(), 0.0) << "negative reads as never stored";
}

TEST_F(Currencies, CurrencyRewardGrantsItsScaledAmountAndKeepsItsMultiplier) {
    auto reward = engine::ScriptableObject::CreateInstance<PremiumCurrencyRewardSO>();
    reward->amountToAdd = 50;
    // 50 times 3 is 150, on top of the starting 5. The factor holds for this one collect; the
    // multiplier reads 1 afterwards and the text stays at the unscaled 50.
    reward->CollectValue(3);
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), 155.0);
    EXPECT_DOUBLE_EQ(reward->RewardMultiplier, 1.0);
    EXPECT_EQ(reward->Text(), "50");
    EXPECT_EQ(reward->RewardType(), "Premium");
    reward->SetAmount(80);
    EXPECT_DOUBLE_EQ(reward->AmountToAdd(), 80.0);
    // Takes back the amount as it stands now, 80 at multiplier 1, not the 150 once granted: 155 -
    // 80 = 75.
    reward->UnCollect();
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), 75.0);
    EXPECT_EQ(static_cast<ICurrencyReward*>(reward.get())->CurrencyHandler(), PremiumMoneyHandler::Instance());
}

TEST_F(Currencies, EarlierBalancesOfEachNumberKindAreTakenOverAndAnythingElseIsZero) {
    struct Case {
        const char* stored; // the key's JSON value, or null for no key
        double balance;
    };
    // The stored text is pasted into the JSON as it is, so the string case carries its own quotes.
    // -7 comes back unchanged at this level; -1 is the answer for a missing key, while a present
    // value that is no number gives 0.
    const std::vector<Case> cases = {
        {"250.5", 250.5}, {"3", 3}, {"-7", -7}, {"1e20", 1e20}, {"\"lots\"", 0}, {"true", 0}, {"null", 0}, {"[1]", 0},
        {nullptr, -1},
    };
    for (const Case& c : cases) {
        WriteLegacyCurrencies(c.stored ? std::string(R"({"CURRENCY_MAIN": )") + c.stored + "}" : std::string("{}"));
        EXPECT_DOUBLE_EQ(CurrencyHandlerSaveData::LoadOldData("CURRENCY_MAIN"), c.balance) << (c.stored ? c.stored : "no key");
    }
    std::filesystem::remove(folder / CurrencyHandlerSaveData::LegacyFile);
    // Without this the store could still answer from the contents it read before the file was
    // removed.
    engine::LegacyStore::ClearCache();
    EXPECT_DOUBLE_EQ(CurrencyHandlerSaveData::LoadOldData("CURRENCY_MAIN"), -1.0) << "no file";
}

TEST_F(Currencies, SpendsOfNegativeOrNonFiniteAmountsAreRefused) {
    MainMoneyHandler* money = MainMoneyHandler::Instance();
    Record(money);
    // A negative spend would raise the balance, and NaN makes a plain less-than test false, so
    // these amounts need a check beyond comparing with the balance.
    for (double amount : {-50.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(money->CanSpendValue(amount)) << amount;
        EXPECT_FALSE(money->TrySpend(amount)) << amount;
        // Starts as true, so a callback that is never called fails the test as well.
        bool answer = true;
        money->TrySpendValue([&](bool ok) { answer = ok; }, amount);
        EXPECT_FALSE(answer) << amount;
    }
    EXPECT_DOUBLE_EQ(money->Balance(), 100.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(Currencies, ConfigurationExtensionsAreFoundByKind) {
    struct OtherExt : CurrencyDataExt {};
    struct WantedExt : CurrencyDataExt {};
    auto& config = *configs[0];
    std::shared_ptr<WantedExt> found;
    EXPECT_FALSE(config.TryGetExt(found));
    auto wanted = std::make_shared<WantedExt>();
    // The search has to pass over the other kind first and then stop at wanted, although a second
    // extension of the same kind follows.
    config._exts = {std::make_shared<OtherExt>(), wanted, std::make_shared<WantedExt>()};
    ASSERT_TRUE(config.TryGetExt(found));
    EXPECT_EQ(found, wanted) << "the first of the kind";
}

namespace {
// Empty on purpose of use: GetHandler needs just a component type that nothing else has added.
class WalletComponent : public engine::Behaviour {};
} // namespace

TEST_F(Currencies, HandlerComponentsLiveOnOneObjectThatOutlivesSceneLoads) {
    engine::GameObject* root = ResourceHandlerCreator::HandlersRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "ResourceHandlers");
    EXPECT_NE(root->GetComponent<PersistentSceneObject>(), nullptr);
    EXPECT_EQ(ResourceHandlerCreator::HandlersRoot(), root);
    auto* handler = ResourceHandlerCreator::GetHandler<WalletComponent>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(ResourceHandlerCreator::GetHandler<WalletComponent>(), handler) << "added once";
    EXPECT_EQ(handler->gameObject(), root);

    // Destroys the object at once, without a frame in between, so the next call must notice that
    // its root is gone. Neither root nor handler may be used after this.
    engine::DestroyImmediate(root);
    engine::GameObject* again = ResourceHandlerCreator::HandlersRoot();
    ASSERT_NE(again, nullptr) << "made again once destroyed";
    EXPECT_EQ(again->GetName(), "ResourceHandlers");
}
