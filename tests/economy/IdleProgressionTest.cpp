// The idle progression: prices and values from curves, the top of a price curve, the price
// texts, resets with the compounding multiplier, the restriction against another card, the
// cards offered for a video by each distribution mode, the throttled refresh, and payments
// through two payers where the second refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/IdleFixture.h"
#include "economy/prices/CurrencySpendSettings.h"
#include "economy/prices/SpendForAdSettings.h"
#include "economy/progression/IdleProgressionManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "save/QuorvalenSave.h"
#include "platform/engine/basics/Log.h"
#include "ui/TextFormatValue.h"

using namespace qv;

namespace {

// A payer that says it can pay and then refuses: what a store or a server may do.
class RefusingPayer : public ISpendImplementation {
public:
    // Answering yes here lets a purchase pass the check made before any payment, so the refusal
    // comes only from TrySpendValue, after another payer may already have taken its share.
    bool CanSpendValue(double) const override { return true; }
    void TrySpendValue(std::function<void(bool)> callback, double) override {
        // The count goes up before the answer, and the answer comes inside the call, so a test can
        // read both the count and the outcome right after TryBuy without running a frame.
        ++asked;
        if (callback) callback(false);
    }
    int asked = 0;
};

class RefusingPrice : public SpendSettingsBase {
public:
    // The price hands out a plain pointer to its own member, so the payer lives exactly as long as
    // this object. Tests keep the shared_ptr while the manager may still call it.
    ISpendImplementation* DefaultImplementation() override { return &payer; }
    RefusingPayer payer;
};

class IdleProgression : public economytest::IdleFixture {
protected:
    void SetUp() override {
        // The base SetUp installs the config provider first. That works because the provider reads
        // progressionConfig at each lookup, so a config assigned afterwards is still found,
        // provided it is set before the manager starts.
        IdleFixture::SetUp();
        // With no video ready, a card that is too dear stays Locked instead of turning into ADS.
        // Tests about videos switch this on themselves.
        ads->ready = false;
        mainPrice = engine::ScriptableObject::CreateInstance<SpendMainValueSettingsBase>();
        progressionConfig = engine::ScriptableObject::CreateInstance<IdleProgressionConfig>();
        progressionConfig->SetName("Progression");
        // The curve is flat at 2, so each reset doubles the saved multiplier: 1, then 2, then 4.
        progressionConfig->PriceMultiplier = engine::AnimationCurve::Constant(0, 100, 2);
        // The order matters: tests reach Speed as Configs[1] and Force as Configs[2], and the
        // distribution table names cards by the same indexes, with PassiveIncome at 0.
        progressionConfig->Configs = {Card(IdleProgressionType::PassiveIncome, 10), Card(IdleProgressionType::Speed, 10),
                                      Card(IdleProgressionType::Force, 10)};
    }
    // Price 10 + 10 × level up to the curve's last key; value 1 + level.
    std::shared_ptr<IdleProgressionConfigInfoBase> Card(IdleProgressionType type, float lastLevel) {
        auto card = engine::ScriptableObject::CreateInstance<IdleProgressionConfigInfoBase>();
        card->SetName(IdleProgressionTypeName(type));
        card->Type = type;
        // The cards share one price asset and so one payer on the main currency. One balance
        // change therefore concerns all of them, which the refresh count test depends on.
        card->SpendSettings = mainPrice;
        // With lastLevel 10 the line runs from 10 to 110, so level 2 costs 30. The last key is
        // never sold: at level 10 the card is at its top and shows MAX.
        card->PriceCurve = engine::AnimationCurve::Linear(0, 10, lastLevel, 10 + 10 * lastLevel);
        card->ValueCurve = engine::AnimationCurve::Linear(0, 1, lastLevel, 1 + lastLevel);
        card->ShouldSimplifyPrice = false;
        return card;
    }
    static IdleProgressionManager* Manager() { return IdleProgressionManager::Instance(); }
    // The result is null for a type without a card, as Health shows below, so tests dereference it
    // directly only for the three configured types.
    static IdleProgressionUiModel* Model(IdleProgressionType type) { return Manager()->GetModelInfo(type); }
    // at() throws when the type has no saved entry, and a fresh start has none until the manager
    // has run. Call Manager() before this in every test.
    static ProgressionSaveInfo& Saved(IdleProgressionType type) { return IdleProgressionManagerSaveData::ProgressionInfos->at(type); }
    static double Main() { return MainMoneyHandler::Instance()->Balance(); }

    std::shared_ptr<SpendMainValueSettingsBase> mainPrice;
};

TEST_F(IdleProgression, AFreshPlayerSeesLevelZeroPrices) {
    // 15 covers one card at 10 but not two. All three still read Unlocked, because each card is
    // judged against the whole balance on its own.
    MainMoneyHandler::Instance()->SetResource(15);
    for (IdleProgressionUiModel* model : Manager()->Models()) {
        SCOPED_TRACE(IdleProgressionTypeName(model->Type));
        EXPECT_EQ(model->Level, 0);
        EXPECT_FLOAT_EQ(model->Price, 10);
        EXPECT_EQ(model->PriceText, "10");
        EXPECT_EQ(TextFormatValue::Format(model->LevelTextFormat, {model->LevelTextValue}), "LEVEL 1");
        EXPECT_EQ(model->State, IdleProgressionCardState::Unlocked);
    }
    // The value at level 0 is the curve's first key, 1, so a card has an effect before anything is
    // bought.
    EXPECT_FLOAT_EQ(Manager()->GetProgressValue(IdleProgressionType::PassiveIncome), 1);
    EXPECT_EQ(Manager()->GetModelInfo(IdleProgressionType::Health), nullptr);
}

// The refresh of one card as its saved levels, the multiplier and the balance make it.
TEST_F(IdleProgression, TheRefreshTable) {
    // The level that sets the price is realLevel minus offset. The real level keeps counting
    // across resets, while the offset records how much of it no longer counts.
    struct Case {
        const char* name;
        int realLevel, offset;
        float multiplier;
        bool showReal;
        double balance;
        IdleProgressionCardState state;
        float price;
        const char* priceText;
        const char* levelText;
    };
    // In the reset rows 7 - 5 gives level 2, the curve gives 30, and the multiplier 2 makes 60.
    // The text adds one to the chosen level: 8 from the real 7, 3 from the effective 2. In the
    // last row the multiplier 0 makes the price 0, so the card is Unlocked and FREE on an empty
    // balance, with no video involved.
    const Case cases[] = {
        {"fresh, affordable", 0, 0, 1, true, 100, IdleProgressionCardState::Unlocked, 10, "10", "LEVEL 1"},
        {"fresh, too dear", 0, 0, 1, true, 5, IdleProgressionCardState::Locked, 10, "10", "LEVEL 1"},
        {"reset to 2 from 7, real number", 7, 5, 2, true, 1000, IdleProgressionCardState::Unlocked, 60, "60", "LEVEL 8"},
        {"reset to 2 from 7, effective number", 7, 5, 2, false, 1000, IdleProgressionCardState::Unlocked, 60, "60", "LEVEL 3"},
        {"the curve's last key", 10, 0, 1, true, 1000, IdleProgressionCardState::LockedMax, 0, "MAX", "LEVEL 11"},
        {"past the last key is the top too", 11, 0, 1, true, 1000, IdleProgressionCardState::LockedMax, 0, "MAX", "LEVEL 12"},
        {"a price of zero", 0, 0, 0, true, 0, IdleProgressionCardState::Unlocked, 0, "FREE", "LEVEL 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progressionConfig->ShowRealLevelNumber = c.showReal;
        IdleProgressionManagerSaveData::PriceMultiplier = c.multiplier;
        Manager();
        // The offset comes first in this initializer and the real level second, the reverse of the
        // order in the table.
        Saved(IdleProgressionType::Speed) = ProgressionSaveInfo{c.offset, c.realLevel};
        MainMoneyHandler::Instance()->SetResource(c.balance);
        // Writing the saved entry directly tells the manager nothing, so the refresh is asked for
        // here. The model is read straight afterwards, without running a frame.
        Manager()->Refresh();
        const IdleProgressionUiModel* model = Model(IdleProgressionType::Speed);
        EXPECT_EQ(model->State, c.state);
        EXPECT_FLOAT_EQ(model->Price, c.price);
        EXPECT_EQ(model->PriceText, c.priceText);
        EXPECT_EQ(TextFormatValue::Format(model->LevelTextFormat, {model->LevelTextValue}), c.levelText);
    }
}

TEST_F(IdleProgression, ResetsSetTheResetLevelAndCompoundThePriceMultiplier) {
    // Only Speed gets a reset level. A reset takes it from 7 to level 2 by way of an offset of 5,
    // while Force, left at the default, drops from 3 to 0.
    progressionConfig->Configs[1]->ResetLevel = 2;
    Manager();
    Saved(IdleProgressionType::Speed).RealLevel = 7;
    Saved(IdleProgressionType::Force).RealLevel = 3;
    CommonStatisticsManagerData::CompletedLevelsCount.SetValue(4);
    Manager()->ResetLevels();
    EXPECT_EQ(Saved(IdleProgressionType::Speed).Level(), 2);
    EXPECT_EQ(Saved(IdleProgressionType::Force).Level(), 0);
    EXPECT_FLOAT_EQ(IdleProgressionManagerSaveData::PriceMultiplier, 2);
    Manager()->ResetLevels();
    EXPECT_FLOAT_EQ(IdleProgressionManagerSaveData::PriceMultiplier, 4) << "each reset multiplies again";
    // Level 2 costs 30 on the curve, and two resets have made the multiplier 4, so the price is
    // 120. The second reset leaves the level at 2.
    EXPECT_FLOAT_EQ(Model(IdleProgressionType::Speed)->Price, 30 * 4);
    Manager()->ResetLevelToZero(IdleProgressionType::Speed);
    EXPECT_EQ(Saved(IdleProgressionType::Speed).Level(), 0);
    // Going to zero moves only the offset, from 5 to 7; the real level is never lowered.
    EXPECT_EQ(Saved(IdleProgressionType::Speed).RealLevel, 7);
}

// A restriction: Speed may not run 2 real levels ahead of Force; a restriction naming a type
// no card has reads that type's level as 0.
TEST_F(IdleProgression, ARestrictedCardIsNeverOfferedForAVideo) {
    // The lead is the card's own real level minus the other card's, and reaching the limit is
    // enough to restrict. First Speed leads by 2 - 0 = 2 and is held. With Force at 3 the lead is
    // -1 and Speed is free, but Force now leads Health by 3 - 0 = 3 and is held in turn.
    progressionConfig->Configs[1]->RestrictInfos = {{IdleProgressionType::Force, 2, -1}};
    progressionConfig->Configs[2]->RestrictInfos = {{IdleProgressionType::Health, 3, -1}};
    // No waiting time, every card eligible, a video ready and a balance of 1000 remove the other
    // reasons for a card to be held back, so the states below come from the restriction alone.
    progressionConfig->TimeBetweenFreeCards = 0;
    progressionConfig->AdDistributionType = IdleProgressionAdDistributionType::AllAvailable;
    ads->ready = true;
    MainMoneyHandler::Instance()->SetResource(1000);
    Manager();
    Saved(IdleProgressionType::Speed).RealLevel = 2;
    Manager()->Refresh();
    EXPECT_EQ(Model(IdleProgressionType::Speed)->State, IdleProgressionCardState::LockedWithoutAdSpending) << "2 ahead of Force";
    EXPECT_EQ(Model(IdleProgressionType::Force)->State, IdleProgressionCardState::Unlocked);
    Saved(IdleProgressionType::Force).RealLevel = 3;
    Manager()->Refresh();
    EXPECT_EQ(Model(IdleProgressionType::Speed)->State, IdleProgressionCardState::Unlocked);
    EXPECT_EQ(Model(IdleProgressionType::Force)->State, IdleProgressionCardState::LockedWithoutAdSpending)
        << "Health has no card: its level reads 0";
}

TEST_F(IdleProgression, TheDistributionModes) {
    struct Case {
        const char* name;
        IdleProgressionAdDistributionType mode;
        int lastUpgradedIndex; // the card bought first (index), -1 none
        int paidLevelsNeeded;
        std::vector<IdleProgressionType> expected;
    };
    const Case cases[] = {
        {"none", IdleProgressionAdDistributionType::None, -1, 0, {}},
        {"all available", IdleProgressionAdDistributionType::AllAvailable, -1, 0,
         {IdleProgressionType::PassiveIncome, IdleProgressionType::Speed, IdleProgressionType::Force}},
        {"last upgraded: index 0 before any level", IdleProgressionAdDistributionType::LastUpgraded, -1, 0,
         {IdleProgressionType::PassiveIncome}},
        {"last upgraded: the card bought", IdleProgressionAdDistributionType::LastUpgraded, 2, 0, {IdleProgressionType::Force}},
        {"not enough paid levels since its video level", IdleProgressionAdDistributionType::LastUpgraded, 2, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty save, but the config object lives on through the restart, so the
        // fields a case depends on are set again afterwards.
        Restart(true);
        progressionConfig->AdDistributionType = c.mode;
        progressionConfig->LevelCountBetweenFreeCards = c.paidLevelsNeeded;
        // 10 is exactly one level 0 price, enough for the single purchase some cases make first.
        MainMoneyHandler::Instance()->SetResource(10);
        ads->ready = true;
        Manager();
        if (c.lastUpgradedIndex >= 0) {
            IdleProgressionUiModel* bought = Manager()->Models()[static_cast<std::size_t>(c.lastUpgradedIndex)];
            if (c.paidLevelsNeeded > 0) {
                // A video level first: its paid-level counter starts again from 0.
                bought->State = IdleProgressionCardState::ADS;
                // TryBuy follows the State field. Setting it to ADS by hand takes the video route
                // even though a balance of 10 would make the card Unlocked.
                bought->TryBuy();
                ads->Answer(true);
                Frames(2);
                // Without this the waiting time since the video would also block the offer, and
                // the case could not show that the paid level count does. The value stays on the
                // config, which is harmless only while this case is the last.
                progressionConfig->TimeBetweenFreeCards = 0;
                // The video level brought the card to level 1, where the price is 20. The purchase
                // below is then one paid level, short of the two needed, so no card is offered.
                MainMoneyHandler::Instance()->SetResource(20);
                Manager()->Refresh();
            }
            ASSERT_EQ(bought->State, IdleProgressionCardState::Unlocked);
            bought->TryBuy();
        }
        // A card that can be paid for is not offered for a video, so the balance is emptied before
        // the offers are collected.
        MainMoneyHandler::Instance()->SetResource(0);
        Manager()->Refresh();
        std::vector<IdleProgressionType> ad;
        for (IdleProgressionUiModel* model : Manager()->Models())
            if (model->State == IdleProgressionCardState::ADS) {
                ad.push_back(model->Type);
                EXPECT_EQ(model->PriceText, "FREE");
            }
        EXPECT_EQ(ad, c.expected);
        // At a balance of 0 nothing can be paid for, so an upgrade is possible only through an
        // offered video.
        EXPECT_EQ(Manager()->CanUpgradeAnyCard(), !c.expected.empty());
    }
}

TEST_F(IdleProgression, AVideoLevelCostsNothingAndARefusedVideoChangesNothing) {
    ads->ready = true;
    MainMoneyHandler::Instance()->SetResource(0);
    IdleProgressionUiModel* card = Model(IdleProgressionType::PassiveIncome);
    ASSERT_EQ(card->State, IdleProgressionCardState::ADS);
    std::vector<std::pair<IdleProgressionType, float>> upgrades;
    Manager()->OnUpgradeEvent.Subscribe([&](IdleProgressionType type, float value) { upgrades.emplace_back(type, value); });
    card->TryBuy();
    ads->Answer(false);
    Frames(2);
    EXPECT_EQ(Saved(IdleProgressionType::PassiveIncome).RealLevel, 0);
    // The refusal left the card in ADS, so the same card can be clicked again at once and asks for
    // a second video.
    card->TryBuy();
    ads->Answer(true);
    Frames(2);
    EXPECT_EQ(Saved(IdleProgressionType::PassiveIncome).RealLevel, 1);
    // One event after two videos shows that the refused one raised none. The event carries the new
    // value, 1 + level = 2.
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_FLOAT_EQ(upgrades[0].second, 2);
    EXPECT_EQ(Main(), 0);
    EXPECT_NE(Model(IdleProgressionType::PassiveIncome)->State, IdleProgressionCardState::ADS) << "the 30 s start again";
}

TEST_F(IdleProgression, AClickOnALockedCardGivesTheFailureFeedback) {
    MainMoneyHandler::Instance()->SetResource(0);
    int failures = 0;
    Manager()->OnFailureUpgradeEvent.Subscribe([&](IdleProgressionUiModel*) { ++failures; });
    // With a balance of 0 and no video ready the card is Locked, so the click goes to the failure
    // event and reaches no payer.
    Model(IdleProgressionType::Speed)->TryBuy();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Saved(IdleProgressionType::Speed).RealLevel, 0);
}

// Two payers: both are asked whether they can pay before either pays; when the second refuses,
// the first currency payment is given back.
TEST_F(IdleProgression, TwoPayersWithTheSecondRefusingRefundTheFirst) {
    auto refusing = engine::ScriptableObject::CreateInstance<RefusingPrice>();
    // The second payer is set before the manager first starts, so the manager picks it up from the
    // config with no further call.
    progressionConfig->Configs[1]->SpendSettingsWithoutAdSpending = refusing;
    MainMoneyHandler::Instance()->SetResource(100);
    ASSERT_EQ(Model(IdleProgressionType::Speed)->State, IdleProgressionCardState::Unlocked);
    int upgrades = 0;
    Manager()->OnUpgradeEvent.Subscribe([&](IdleProgressionType, float) { ++upgrades; });
    Model(IdleProgressionType::Speed)->TryBuy();
    EXPECT_EQ(refusing->payer.asked, 1);
    EXPECT_EQ(Main(), 100) << "the main currency taken first is given back";
    EXPECT_EQ(Saved(IdleProgressionType::Speed).RealLevel, 0);
    EXPECT_EQ(upgrades, 0);

    // A second payer that can pay: both pay, one level.
    progressionConfig->Configs[1]->SpendSettingsWithoutAdSpending = mainPrice;
    // The manager is already running here, so the changed config has to be handed to it again.
    Manager()->SetIdleInfo(progressionConfig->Configs[1], true);
    Model(IdleProgressionType::Speed)->TryBuy();
    // Both payers draw the full price of 10 from the same balance, 100 - 10 - 10 = 80, yet the
    // purchase counts as one level and one event.
    EXPECT_EQ(Main(), 80);
    EXPECT_EQ(Saved(IdleProgressionType::Speed).RealLevel, 1);
    EXPECT_EQ(upgrades, 1);
}

// A video payer goes first: a refused video takes no currency at all.
TEST_F(IdleProgression, AVideoPayerIsAskedBeforeTheCurrency) {
    auto video = engine::ScriptableObject::CreateInstance<SpendForAdSettings>();
    // The video sits in the second payer's place, behind the main currency, so the order checked
    // below comes from the kind of payer and not from its position.
    progressionConfig->Configs[1]->SpendSettingsWithoutAdSpending = video;
    ads->ready = true;
    // With None no card is offered free for a video, so the one pending video can only come from
    // the payer.
    progressionConfig->AdDistributionType = IdleProgressionAdDistributionType::None;
    MainMoneyHandler::Instance()->SetResource(100);
    ASSERT_EQ(Model(IdleProgressionType::Speed)->State, IdleProgressionCardState::Unlocked);
    Model(IdleProgressionType::Speed)->TryBuy();
    ASSERT_EQ(ads->pending.size(), 1u);
    EXPECT_EQ(Main(), 100) << "nothing is taken while the video plays";
    ads->Answer(false);
    Frames(2);
    EXPECT_EQ(Main(), 100);
    EXPECT_EQ(Saved(IdleProgressionType::Speed).RealLevel, 0);
}

// A burst of payer events in one frame costs one refresh at once and one at the frame's end;
// a replaced card's payer no longer refreshes the manager.
TEST_F(IdleProgression, ABurstOfRefreshRequestsCostsTwoRefreshes) {
    Manager();
    // Running frames first lets any refresh left over from the start finish, so it is not counted
    // below.
    Frames(2);
    const int before = Manager()->RefreshCount();
    // Each balance differs from the one before, so every pass is a real change. The first
    // refreshes at once and the other four are folded into one refresh at the end of the frame.
    for (int i = 0; i < 5; ++i) MainMoneyHandler::Instance()->SetResource(10 + i);
    EXPECT_EQ(Manager()->RefreshCount(), before + 1);
    Frames(2);
    EXPECT_EQ(Manager()->RefreshCount(), before + 2);

    auto refusing = engine::ScriptableObject::CreateInstance<RefusingPrice>();
    // All three cards must be replaced: they share the main price, and one left behind would still
    // refresh the manager when the balance changes.
    for (const auto& card : progressionConfig->Configs) {
        auto copy = Card(card->Type, 10);
        copy->SpendSettings = refusing;
        Manager()->SetIdleInfo(copy, false);
    }
    // The replacements may have asked for refreshes themselves, so these are finished before the
    // count is taken.
    Frames(2);
    const int after = Manager()->RefreshCount();
    MainMoneyHandler::Instance()->SetResource(50);
    Frames(2);
    EXPECT_EQ(Manager()->RefreshCount(), after) << "no card pays in the main currency any more";
    refusing->payer.OnSpendImplRefresh.Invoke();
    // The three cards now share this payer, yet its one event adds a single refresh before any
    // frame runs.
    EXPECT_EQ(Manager()->RefreshCount(), after + 1);
}

TEST_F(IdleProgression, NoConfigurationIsOneErrorAndNoCard) {
    // The config must go before the first Manager() call, since the error is logged when the
    // manager starts. The log capture is opened before that call for the same reason.
    progressionConfig.reset();
    engine::LogCapture log;
    EXPECT_TRUE(Manager()->Models().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(IdleProgressionManager::HasConfig());
}

} // namespace

namespace {

TEST_F(IdleProgression, LevelsAndTheMultiplierComeBackFromTheSaveFile) {
    Manager();
    // The offset is 2 and the real level 7. Neither is the 0 of a fresh card, and 1.5 is not the
    // starting multiplier of 1, so matching values after the restart must come from the file.
    Saved(IdleProgressionType::Speed) = ProgressionSaveInfo{2, 7};
    IdleProgressionManagerSaveData::PriceMultiplier = 1.5f;
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    // The capture opens before the restart so that it also hears warnings logged while the save is
    // read back.
    engine::LogCapture log;
    Restart(false);
    Manager();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "does not convert"), 0);
    EXPECT_EQ(Saved(IdleProgressionType::Speed).RealLevel, 7);
    EXPECT_EQ(Saved(IdleProgressionType::Speed).LevelOffset, 2);
    EXPECT_FLOAT_EQ(IdleProgressionManagerSaveData::PriceMultiplier, 1.5f);
}

} // namespace

namespace {

// A start where the manager never ran writes no cards; the next start reads that back quietly.
TEST_F(IdleProgression, ASaveWithoutCardsReadsBackQuietly) {
    // Manager() is deliberately not called before this save: starting it would add the card
    // entries and the empty case would be lost.
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    engine::LogCapture log;
    Restart(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "does not convert"), 0);
    // Having no saved entries does not stop the manager from building its cards from the config.
    EXPECT_TRUE(Manager()->GetModelInfo(IdleProgressionType::Speed) != nullptr);
}

} // namespace
