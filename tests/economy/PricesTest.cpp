// Prices and their payers: each kind of price against a balance or a video that is ready or
// not, watched or not; groups of prices (the video paid before the coins, nothing kept on a
// failure); the growing price; the price's own reactions (success event, no-money toast).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/prices/CurrencySpendSettings.h"
#include "economy/prices/GroupSpendValueSettings.h"
#include "economy/prices/SpendForAdSettings.h"
#include "economy/PricesFixture.h"

using namespace qv;

namespace {

// The authored value matters only where a test asks for the price itself or its text. Tests that
// pay through TrySpendValue pass their own amount and leave this at 0.
template <typename T> std::shared_ptr<T> Price(double value) {
    auto price = engine::ScriptableObject::CreateInstance<T>();
    price->_spendValue = value;
    return price;
}

// Parts are shared, not copied, so one price object can belong to several groups.
std::shared_ptr<GroupSpendValueSettings> Group(std::vector<std::shared_ptr<SpendSettingsBase>> parts) {
    auto group = engine::ScriptableObject::CreateInstance<GroupSpendValueSettings>();
    group->_spends = std::move(parts);
    return group;
}

class Prices : public economytest::PricesFixture {
protected:
    // Pays and returns the answers heard (none while a video is still playing).
    std::shared_ptr<std::vector<bool>> Pay(SpendSettingsBase& price, double value) {
        // The callback shares ownership of the list, so a video that ends after Pay has returned
        // still has somewhere to write its answer.
        auto answers = std::make_shared<std::vector<bool>>();
        price.TrySpendValue([answers](bool ok) { answers->push_back(ok); }, value);
        return answers;
    }
    static double Main() { return MainMoneyHandler::Instance()->Balance(); }
};

} // namespace

TEST_F(Prices, EachKindPaysThroughItsPayer) {
    struct Case {
        const char* name;
        std::shared_ptr<SpendSettingsBase> price;
        double value;
        bool videoReady;
        // Empty means that no video shows and the answer must come at once. A refused video holds
        // `false`, which is different from empty.
        std::optional<bool> watched; // how the video answers, when one shows
        bool canSpend;
        bool paid;
        double main, premium, keys; // balances afterwards
        int toasts;
    };
    // Every row starts from 100, 5 and 2. Paying exactly the balance is allowed, while a negative
    // amount is refused instead of adding coins. Only a main-currency refusal raises the no-money
    // toast. The video rows pass 1e9 to show that the amount plays no part in them.
    const std::vector<Case> cases = {
        {"main, enough", Price<SpendMainValueSettingsBase>(0), 60, true, {}, true, true, 40, 5, 2, 0},
        {"main, exactly", Price<SpendMainValueSettingsBase>(0), 100, true, {}, true, true, 0, 5, 2, 0},
        {"main, short", Price<SpendMainValueSettingsBase>(0), 101, true, {}, false, false, 100, 5, 2, 1},
        {"main, negative", Price<SpendMainValueSettingsBase>(0), -50, true, {}, false, false, 100, 5, 2, 1},
        {"premium, enough", Price<SpendPremiumValueSettings>(0), 5, false, {}, true, true, 100, 0, 2, 0},
        {"premium, short", Price<SpendPremiumValueSettings>(0), 6, false, {}, false, false, 100, 5, 2, 0},
        {"keys, enough", Price<KeysCurrencySpendSettings>(0), 1, false, {}, true, true, 100, 5, 1, 0},
        {"keys, short", Price<KeysCurrencySpendSettings>(0), 3, false, {}, false, false, 100, 5, 2, 0},
        {"video, not ready", Price<SpendForAdSettings>(0), 1e9, false, {}, false, false, 100, 5, 2, 0},
        {"video, watched", Price<SpendForAdSettings>(0), 1e9, true, true, true, true, 100, 5, 2, 0},
        {"video, refused", Price<SpendForAdSettings>(0), 1e9, true, false, true, false, 100, 5, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handlers, toast list and ad double outlive a row, so all are reset; otherwise the 60
        // paid in the first row would make the second fail.
        MainMoneyHandler::Instance()->SetResource(100);
        PremiumMoneyHandler::Instance()->SetResource(5);
        KeysCurrencyHandler::Instance()->SetResource(2);
        toasts->clear();
        ads->ready = c.videoReady;
        ads->placements.clear();

        // Asked before paying, because paying changes the result: after "main, exactly" the
        // balance is 0. For a video it tells only that one is ready, so a refused one can be
        // spendable and still not paid.
        EXPECT_EQ(c.price->CanSpendValue(c.value), c.canSpend);
        auto answers = Pay(*c.price, c.value);
        // Tests whether a value is present, not whether it is true, so the refused video enters
        // here too.
        if (c.watched) {
            EXPECT_TRUE(answers->empty()) << "a video answers when it ends";
            ads->Answer(*c.watched);
            EXPECT_EQ(ads->placements, std::vector<std::string>{"free_reward_for_ad"});
        }
        // Comparing the whole list also catches a second answer or a missing one.
        EXPECT_EQ(*answers, std::vector<bool>{c.paid});
        EXPECT_DOUBLE_EQ(Main(), c.main);
        EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), c.premium);
        EXPECT_DOUBLE_EQ(KeysCurrencyHandler::Instance()->Balance(), c.keys);
        EXPECT_EQ(NoMoneyToasts(), c.toasts);
    }
}

TEST_F(Prices, AGroupPaysTheVideoFirstAndKeepsNothingOnAFailure) {
    auto coins = Price<SpendMainValueSettingsBase>(0);
    auto video = Price<SpendForAdSettings>(0);
    // The mixed case is deliberate input: the ad double receives the placement in lower case, as
    // the last placement check shows.
    video->_placement = "Chest_Open";
    // The coins are listed first, so a group that paid in list order would take them before the
    // video and fail the checks below.
    auto group = Group({coins, video});

    // Not ready: refused before anything is paid.
    ads->ready = false;
    EXPECT_FALSE(group->CanSpendValue(30));
    EXPECT_EQ(*Pay(*group, 30), std::vector<bool>{false});
    EXPECT_TRUE(ads->placements.empty());
    EXPECT_DOUBLE_EQ(Main(), 100.0);

    // Refused video: no coins taken, the group answers false once.
    ads->ready = true;
    auto answers = Pay(*group, 30);
    EXPECT_DOUBLE_EQ(Main(), 100.0) << "the coins wait for the video";
    ads->Answer(false);
    EXPECT_EQ(*answers, std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(Main(), 100.0);

    // Watched: the coins go and the group answers true once.
    answers = Pay(*group, 30);
    ads->Answer(true);
    EXPECT_EQ(*answers, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(Main(), 70.0);
    // Two entries, one for the refused and one for the watched video; the attempt without a ready
    // video asked for none.
    EXPECT_EQ(ads->placements, (std::vector<std::string>{"chest_open", "chest_open"}));

    // Two parts on one balance that covers only one: the first is given back.
    auto twice = Group({coins, Price<SpendMainValueSettingsBase>(0)});
    EXPECT_TRUE(twice->CanSpendValue(50));
    EXPECT_EQ(*Pay(*twice, 50), std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(Main(), 70.0);

    // An empty group pays at once.
    auto empty = Group({});
    EXPECT_TRUE(empty->CanSpendValue(1e9));
    EXPECT_EQ(*Pay(*empty, 1e9), std::vector<bool>{true});
}

TEST_F(Prices, AGroupHearsEveryPartsPayer) {
    auto group = Group({Price<SpendMainValueSettingsBase>(0), Price<SpendPremiumValueSettings>(0)});
    int refreshes = 0;
    // The subscription is on the group's payer, not on its parts, so the two refreshes, one for
    // each currency, must have been passed on by the group.
    group->Implementation()->OnSpendImplRefresh.Subscribe([&] { ++refreshes; });
    MainMoneyHandler::Instance()->AddResource(1);
    PremiumMoneyHandler::Instance()->AddResource(1);
    EXPECT_EQ(refreshes, 2);
    // A payer built anew on each call would leave the subscription above on an object nobody else
    // uses.
    EXPECT_EQ(group->Implementation(), group->Implementation()) << "the group keeps its payer";
}

TEST_F(Prices, EveryKindCostsItsAuthoredValueAndTheGrowingPriceItsStep) {
    EXPECT_DOUBLE_EQ(Price<SpendPremiumValueSettings>(40)->SpendValue(), 40.0);
    EXPECT_EQ(Price<SpendMainValueSettingsBase>(1500)->Text(), "1.5K");

    auto growing = engine::ScriptableObject::CreateInstance<IncreasedSpendMainValueSettings>();
    growing->_mainCurrencyValue = 100;
    growing->_increaseDeltaValue = 50;
    // The price is the base plus one step for each offset: 100 + 3 * 50 = 250, and offset 0 gives
    // the bare 100.
    EXPECT_DOUBLE_EQ(growing->SpendValueAt(3), 250.0);
    EXPECT_DOUBLE_EQ(growing->SpendValueAt(0), 100.0);
    // SpendValue takes its offset from this field, so it agrees with SpendValueAt(3). The starting
    // balance of 100 cannot cover 250, hence the refusal below.
    growing->SpendOffsetMultiplier = 3;
    EXPECT_DOUBLE_EQ(growing->SpendValue(), 250.0);
    EXPECT_FALSE(growing->CanSpend());

    auto video = Price<SpendForAdSettings>(120);
    // The authored 120 does not show: a video's text is the same whatever its value.
    EXPECT_EQ(video->Text(), "Free");
    EXPECT_EQ(video->GetText(0), "Free");
}

TEST_F(Prices, ASuccessSendsThePricesEventAfterTheCallersCallback) {
    auto price = Price<SpendMainValueSettingsBase>(0);
    price->_successSpendEventName = "bought_upgrade";
    std::vector<std::string> order;
    // The callback notes how many events had been sent when it ran; "caller:0" therefore proves
    // that the event came after it.
    price->TrySpendValue([&](bool) { order.push_back("caller:" + std::to_string(analytics->events.size())); }, 10);
    EXPECT_EQ(order, std::vector<std::string>{"caller:0"});
    EXPECT_EQ(analytics->events, std::vector<std::string>{"bought_upgrade"});
    // After the first payment 90 is left, so 1000 fails. A null callback is accepted, here and on
    // the successful payment below.
    price->TrySpendValue(nullptr, 1000);
    EXPECT_EQ(analytics->events.size(), 1u) << "a failure sends nothing";

    price->_successSpendEventName = "";
    // This payment succeeds, with 90 against 10, so the unchanged count is due to the cleared name
    // and not to a refusal.
    price->TrySpendValue(nullptr, 10);
    EXPECT_EQ(analytics->events.size(), 1u) << "no name, no event";
}
