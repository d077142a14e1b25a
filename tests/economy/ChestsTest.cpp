// Chests: the chest room's preparation (where the best reward lies, seeded), its entry price,
// its openings and extra sets for videos, the configuration it refuses; and the weighted chest
// reward's draw with a stubbed roll, its pity counter, its cap and its validation.
#include <gtest/gtest.h>
#include "economy/PricesFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/chests/popup/ChestReward.h"
#include "economy/chests/room/ChestRoomManager.h"
#include "economy/chests/room/ChestRoomSettings.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "economy/rewards/GroupRewardSO.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"

using namespace qv;

namespace {

std::shared_ptr<MainCurrencyRewardSO> Coins(double amount, const std::string& name) {
    auto reward = engine::ScriptableObject::CreateInstance<MainCurrencyRewardSO>();
    reward->amountToAdd = amount;
    reward->SetName(name);
    return reward;
}

// A best candidate that can be collected until it has been, as a skin is until owned.
class Prize : public RewardSO {
public:
    // Collect sets this and UnCollect clears it, so one collection turns CanCollect false; tests
    // also set it directly to skip the collection.
    bool owned = false;
    bool CanCollect() const override { return !owned; }
    float RewardWeight() const override { return 0; }
    std::string RewardType() const override { return "default"; }
    std::string Text() const override { return GetName(); }
    void Collect() override { owned = true; }
    void UnCollect() override { owned = false; }
};

// Gives each test a chest room with one ordinary reward (small), a first-priority best reward
// (prize) and a fallback best reward (big). Tests set the key balance, open the room through the
// shared manager and read the prepared sets back from it.
class ChestRoom : public economytest::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        settings = engine::ScriptableObject::CreateInstance<ChestRoomSettings>();
        small = Coins(10, "small");
        big = Coins(500, "big");
        prize = engine::ScriptableObject::CreateInstance<Prize>();
        prize->SetName("prize");
        settings->BaseRewards = {small};
        settings->FirstPriorityBestRewards = {prize};
        settings->InfinityCollectionBestRewards = {big};
        // The pools are filled before the settings are handed over, because SetSettings checks
        // them and logs an error for an empty one.
        Manager()->SetSettings(settings);
    }
    // The manager and the key balance are reached through singletons, so a test sets the keys it
    // needs before it opens a room.
    static ChestRoomManager* Manager() { return ChestRoomManager::Instance(); }
    static double Keys() { return KeysCurrencyHandler::Instance()->Balance(); }
    static void SetKeys(double keys) { KeysCurrencyHandler::Instance()->SetResource(keys); }
    // The set (0 = the first) that holds the best reward, or -1.
    int BestSet() const {
        const auto& sets = Manager()->CurrentChestData().ChestRewards();
        // Only the first chest of each set is compared, so the best reward is expected at the
        // front. The last test for a non-null best reward matters when there is none: a null chest
        // would otherwise equal the null best reward and count as a hit.
        for (std::size_t i = 0; i < sets.size(); ++i)
            if (!sets[i].empty() && sets[i].front() == Manager()->BestReward() && Manager()->BestReward()) return static_cast<int>(i);
        return -1;
    }

    // Tests change these settings after SetUp has handed them to the manager, and the next
    // OpenChestRoom must follow the changed values.
    std::shared_ptr<ChestRoomSettings> settings;
    std::shared_ptr<MainCurrencyRewardSO> small, big;
    std::shared_ptr<Prize> prize;
};

} // namespace

TEST_F(ChestRoom, TheBestRewardLiesInOneSetFromItsMinimumOnSeeded) {
    struct Case {
        int minIndex, attempts;
        std::vector<int> possibleSets;
    };
    // Sets are numbered from 0 to attempts, and those from minIndex on are eligible. With 2
    // attempts there are sets 0, 1 and 2: a minimum of 2 leaves only set 2, 1 leaves sets 1 and 2,
    // and 3 leaves none. With 0 attempts the base set is the only place.
    const Case cases[] = {{2, 2, {2}}, {1, 2, {1, 2}}, {0, 0, {0}}, {3, 2, {}}};
    for (const Case& c : cases) {
        settings->BestRewardAttemptIndexMin = c.minIndex;
        settings->UnlockAttempts = c.attempts;
        std::vector<int> seen;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            // A fixed seed makes a failing placement repeatable, and the keys are refilled because
            // each opening spends them.
            engine::Random::InitState(seed);
            SetKeys(3);
            ASSERT_TRUE(Manager()->OpenChestRoom());
            const int set = BestSet();
            if (c.possibleSets.empty()) {
                EXPECT_EQ(Manager()->BestReward(), nullptr) << "min " << c.minIndex << " past the attempts: no best reward";
                EXPECT_EQ(set, -1);
            } else {
                EXPECT_NE(std::find(c.possibleSets.begin(), c.possibleSets.end(), set), c.possibleSets.end())
                    << "min " << c.minIndex << " seed " << seed << " set " << set;
            }
            // Keeps each set number once, so the size of seen is the number of different places
            // the best reward took over the seeds.
            if (std::find(seen.begin(), seen.end(), set) == seen.end()) seen.push_back(set);
            const auto& sets = Manager()->CurrentChestData().ChestRewards();
            // The base set comes on top of the extra ones, so 2 attempts prepare 3 sets.
            ASSERT_EQ(sets.size(), static_cast<std::size_t>(c.attempts + 1));
            for (std::size_t i = 0; i < sets.size(); ++i)
                EXPECT_EQ(sets[i].size(), 3u) << "every set holds its chests";
        }
        // A coin flip per eligible set: over 40 seeds each possible set takes it at least once.
        if (c.possibleSets.size() > 1) EXPECT_EQ(seen.size(), c.possibleSets.size()) << "min " << c.minIndex;
    }
}

TEST_F(ChestRoom, AnOwnedFirstPriorityPrizeGivesWayToTheInfinityOne) {
    EXPECT_EQ(settings->GetBestReward(), prize);
    // Owning the prize makes its CanCollect false, which leaves the first-priority pool with
    // nothing to offer, so the choice falls to the infinity pool.
    prize->owned = true;
    EXPECT_EQ(settings->GetBestReward(), big);
}

TEST_F(ChestRoom, EnteringSpendsAllKeysOrTheFixedCostAndIsRefusedWithTooFew) {
    // 7 is more than the entry price of 3, which tells spending everything (0 left) apart from
    // spending the price (4 left).
    SetKeys(7);
    EXPECT_TRUE(Manager()->CanShowScreen());
    ASSERT_TRUE(Manager()->OpenChestRoom());
    EXPECT_DOUBLE_EQ(Keys(), 0) << "spend-all takes every key";

    settings->ShouldSpendAllCurrency = false;
    SetKeys(5);
    ASSERT_TRUE(Manager()->OpenChestRoom());
    EXPECT_DOUBLE_EQ(Keys(), 2) << "a fixed cost takes its 3 keys";

    // 2 keys of 3: refused before anything is spent or prepared, and the last room is gone.
    engine::LogCapture log(true);
    EXPECT_FALSE(Manager()->CanShowScreen());
    EXPECT_FALSE(Manager()->OpenChestRoom());
    EXPECT_DOUBLE_EQ(Keys(), 2);
    EXPECT_FALSE(Manager()->IsRoomOpen());
    EXPECT_EQ(Manager()->CurrentChestData().CanOpenSlotsCount, 0);
    EXPECT_FALSE(Manager()->TryOpenSlot()) << "no chest of the previous room opens";
}

TEST_F(ChestRoom, ThreeOpensEndTheBaseSetAVideoAddsThreeAndAFailedOneNothing) {
    SetKeys(3);
    ASSERT_TRUE(Manager()->OpenChestRoom());
    int opened = 0, baseOver = 0, allOver = 0, added = 0;
    double granted = 0;
    // Only coin rewards add to granted. The prize is of another class, so the cast gives null and
    // it counts as an opening but not as money; the cast also gives null for an empty reward.
    Manager()->OnOpenSlotEvent.Subscribe([&](std::shared_ptr<RewardSO> reward) {
        ++opened;
        if (auto* coins = dynamic_cast<MainCurrencyRewardSO*>(reward.get())) granted += coins->AmountToAdd();
    });
    Manager()->OnBaseSlotsIsOver.Subscribe([&] { ++baseOver; });
    Manager()->OnAdditionalSlotsIsOver.Subscribe([&] { ++allOver; });
    Manager()->OnAddSlotsEvent.Subscribe([&] { ++added; });

    Manager()->TryAddSlots();
    EXPECT_TRUE(ads->placements.empty()) << "no video while chests of the set are left";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Manager()->TryOpenSlot());
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(baseOver, 1);
    EXPECT_FALSE(Manager()->TryOpenSlot()) << "the set is used up";
    EXPECT_EQ(opened, 3);

    Manager()->TryAddSlots();
    ASSERT_EQ(ads->placements, std::vector<std::string>{"chest_room_add_slots"});
    // The failed video must leave both counters alone: still 0 chests to open and 2 attempts, so
    // the player can ask again.
    ads->Answer(false);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(Manager()->CurrentChestData().CanOpenSlotsCount, 0);
    EXPECT_EQ(Manager()->CurrentChestData().AttemptsLeft, 2) << "a failed video changes nothing";

    // Two attempts allow two extra sets. Each pass asks for a video, answers it with success and
    // opens the three new chests, which leaves the room ready for the next request.
    for (int set = 1; set <= 2; ++set) {
        Manager()->TryAddSlots();
        ads->Answer(true);
        EXPECT_EQ(added, set);
        EXPECT_EQ(Manager()->CurrentChestData().CanOpenSlotsCount, 3) << "a video adds a set of three";
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Manager()->TryOpenSlot());
    }
    EXPECT_EQ(opened, 9);
    // The base set and the first extra set each raise OnBaseSlotsIsOver. The last set raises
    // OnAdditionalSlotsIsOver instead, which is why the counts are 2 and 1 for three finished
    // sets.
    EXPECT_EQ(baseOver, 2);
    EXPECT_EQ(allOver, 1) << "the last set ends the extra sets";
    EXPECT_FALSE(Manager()->CanAddSlots());
    // The count is taken before the call, so the check shows that this call requests no video,
    // whatever was requested earlier.
    const std::size_t videos = ads->placements.size();
    Manager()->TryAddSlots();
    EXPECT_EQ(ads->placements.size(), videos) << "no more videos are offered";
    EXPECT_DOUBLE_EQ(granted, 8 * 10) << "eight ordinary chests; the ninth held the best reward";
}

TEST_F(ChestRoom, AVideoAnsweredAfterTheRoomClosedAddsNothing) {
    SetKeys(3);
    ASSERT_TRUE(Manager()->OpenChestRoom());
    // The base set has to be used up first, since TryAddSlots requests no video while chests are
    // left and there would be no answer to arrive late.
    for (int i = 0; i < 3; ++i) Manager()->TryOpenSlot();
    Manager()->TryAddSlots();
    Manager()->FinishChestRoom();
    ads->Answer(true);
    EXPECT_EQ(Manager()->CurrentChestData().CanOpenSlotsCount, 0);
}

TEST_F(ChestRoom, EmptyPoolsAreNamedAtLoadAndAnEmptyDrawGrantsNothing) {
    // A list that holds only a null entry must be reported like an empty one; the infinity pool
    // covers the case of a list with no entries.
    settings->BaseRewards = {nullptr};
    settings->InfinityCollectionBestRewards = {};
    settings->SetName("Broken room");
    engine::LogCapture log(true);
    // The settings are handed over again so that the check runs on the changed pools, with the log
    // capture already in place.
    Manager()->SetSettings(settings);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Broken room"), std::string::npos);
    EXPECT_NE(errors[0].find("BaseRewards"), std::string::npos);
    EXPECT_NE(errors[1].find("InfinityCollectionBestRewards"), std::string::npos);

    SetKeys(3);
    ASSERT_TRUE(Manager()->OpenChestRoom());
    std::vector<std::shared_ptr<RewardSO>> got;
    // The event is raised even when the draw finds nothing, so a subscriber has to accept a null
    // reward.
    Manager()->OnOpenSlotEvent.Subscribe([&](std::shared_ptr<RewardSO> reward) { got.push_back(reward); });
    EXPECT_TRUE(Manager()->TryOpenSlot()) << "the chest opens, bounded redraws later, with nothing";
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], nullptr);
}

namespace {

std::shared_ptr<GroupRewardSO> Group(std::vector<std::shared_ptr<RewardSO>> rewards, const std::string& name) {
    auto group = engine::ScriptableObject::CreateInstance<GroupRewardSO>();
    group->_rewards = std::move(rewards);
    group->SetName(name);
    return group;
}

// Gives each test a chest with two weighted groups and a roll the test chooses. The roll decides
// only which group wins; picking a reward inside a group still uses the engine's random generator.
class Chest : public economytest::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        common = Coins(10, "common");
        best = Coins(1000, "best");
        chest = engine::ScriptableObject::CreateInstance<ChestReward>();
        chest->_chestId = "test_chest";
        // Each entry holds a weight, the weight added for each open try, and the group. The common
        // group stays at 90 while the best one grows from 10 by 5 a try, so 3 tries give 90 and
        // 25, a total of 115.
        chest->_rewardsChanceInfos = {{90, 0, Group({common}, "common group")}, {10, 5, Group({best}, "best group")}};
        ChestReward::SetRollSource([this](float total) {
            lastTotal = total;
            return roll;
        });
    }
    void TearDown() override {
        // The roll source is static and its lambda holds this fixture's address, so it must be
        // cleared before the fixture is destroyed, or a later draw would call into a dead object.
        ChestReward::SetRollSource(nullptr);
        PricesFixture::TearDown();
    }

    std::shared_ptr<MainCurrencyRewardSO> common, best;
    std::shared_ptr<ChestReward> chest;
    float roll = 0;
    // Starts at -1, which no total of these weights can be, so a draw that skipped the roll source
    // would show.
    float lastTotal = -1;
};

} // namespace

TEST_F(Chest, TheDrawTableWithAStubbedRoll) {
    // {open tries, roll, total the roll was drawn over, the best group wins place 0}
    struct Case {
        int tries;
        float roll, total;
        bool bestWins;
    };
    // The first group takes rolls from 0 up to but not including 90, and the best group takes 90
    // up to but not including the total. Tries move only the upper end: 114.9 wins at 3 tries,
    // where the total is 115.
    const Case cases[] = {
        {0, 0, 100, false},     {0, 89.99f, 100, false}, {0, 90, 100, true}, {0, 99.99f, 100, true},
        {0, 100, 100, false},   // a roll equal to the total matches no group: the first group's reward
        {3, 89.99f, 115, false}, {3, 90, 115, true},     {3, 114.9f, 115, true}, {3, 115, 115, false},
    };
    for (const Case& c : cases) {
        chest->SetOpenTriesCount(c.tries);
        roll = c.roll;
        chest->FillRewards();
        EXPECT_FLOAT_EQ(lastTotal, c.total) << "tries " << c.tries;
        ASSERT_EQ(chest->Rewards().size(), 1u);
        EXPECT_EQ(chest->Rewards()[0], c.bestWins ? best : common) << "tries " << c.tries << " roll " << c.roll;
        // The best display names the best group's reward and its current weight even when the
        // common group wins the place.
        EXPECT_EQ(chest->BestReward().Reward, best);
        EXPECT_FLOAT_EQ(chest->BestReward().Chance, 10 + 5.0f * c.tries);
    }
    // So the best group's share at 3 misses is 25 / 115.
    chest->SetOpenTriesCount(3);
    // GroupChances gives raw weights, here 90 and 25, not shares, so the division by their sum has
    // to be done by the caller.
    const std::vector<float> chances = chest->GroupChances();
    EXPECT_FLOAT_EQ(chances[1] / (chances[0] + chances[1]), 25.0f / 115.0f);
}

TEST_F(Chest, ABestWinIsThePlaceItselfAndResetsTheCounterAMissCountsOne) {
    // Two best rewards in the group: the best display must name the one drawn, not a second draw.
    auto other = Coins(2000, "other best");
    chest->_rewardsChanceInfos[1].Rewards = Group({best, other}, "best group");
    // Equal ends fix the number of places at 3, so the checks below do not depend on a random
    // count.
    chest->_rewardsCount = {3, 3};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // The seed varies which of the two best rewards is picked, while the roll of 95 out of 115
        // keeps the best group winning.
        engine::Random::InitState(seed);
        chest->SetOpenTriesCount(3);
        roll = 95;
        chest->FillRewards();
        const auto rewards = chest->Rewards();
        ASSERT_EQ(rewards.size(), 3u);
        EXPECT_EQ(chest->BestReward().Reward, rewards[0]) << "seed " << seed;
        EXPECT_EQ(rewards[1], common) << "later places come from the first group";
        EXPECT_EQ(rewards[2], common);
        chest->Collect();
        EXPECT_EQ(chest->OpenTriesCount(), 0) << "a best win resets the counter (seed " << seed << ")";
    }
    roll = 10;
    const double before = MainMoneyHandler::Instance()->Balance();
    // FillRewards is not called after the roll changes, so Collect itself must draw with the new
    // roll of 10. The common group wins, the counter goes from 0 to 1 and the money grows by 3 x
    // 10. The balance is compared with the earlier one because the loop above also collected
    // rewards.
    chest->Collect();
    EXPECT_EQ(chest->OpenTriesCount(), 1);
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance() - before, 30) << "three common rewards granted";
}

TEST_F(Chest, DisabledBestRewardDrawsOnlyTheFirstGroup) {
    chest->_disableBestReward = true;
    chest->_rewardsCount = {2, 2};
    // 95 of 100 would normally fall to the best group, so two common rewards prove that the group
    // is left out.
    roll = 95;
    chest->FillRewards();
    EXPECT_EQ(chest->Rewards(), (std::vector<std::shared_ptr<RewardSO>>{common, common}));
}

TEST_F(Chest, IncreaseChanceStopsAtTheCap) {
    // 10 + 5 t stays within 100 up to t = 18.
    for (int i = 0; i < 30; ++i) chest->IncreaseChance();
    EXPECT_EQ(chest->OpenTriesCount(), 18);
    EXPECT_FLOAT_EQ(chest->GroupChances()[1], 100);
}

TEST_F(Chest, ValidationNamesAChestThatCanGiveNothing) {
    std::string error;
    // The model stays null for the rest of the test, so the later messages must name their own
    // problem although this one remains.
    chest->_chestModel = nullptr;
    EXPECT_FALSE(chest->Validate(error));
    EXPECT_NE(error.find("_chestModel"), std::string::npos);
    // A minimum of 0 places would let a chest open with no reward, so the range is refused even
    // though its maximum is 2.
    chest->_rewardsCount = {0, 2};
    EXPECT_FALSE(chest->Validate(error));
    EXPECT_NE(error.find("_rewardsCount"), std::string::npos) << error;
    chest->_rewardsCount = {1, 1};
    // The first group fills the later places and is the fallback for a roll equal to the total, so
    // it may not be empty.
    chest->_rewardsChanceInfos[0].Rewards = Group({}, "empty");
    EXPECT_FALSE(chest->Validate(error));
    EXPECT_NE(error.find("first group"), std::string::npos) << error;
}
