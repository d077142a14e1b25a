// The idle cards: prices rising with the level, the top card, the card won for a video, the
// Moneys card's hourly income on the day clock, its popup, the level event the level in play
// listens to, and the broken configurations that must leave a playable game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/IdleFixture.h"
#include "economy/idle/IdleController.h"
#include "economy/idle/IdleControllerPlayerData.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/basics/Log.h"
#include "save/QuorvalenSave.h"
#include "support/ScopedTimeZone.h"

using namespace qv;

namespace {

class IdleCards : public economytest::IdleFixture {
protected:
    void SetUp() override {
        IdleFixture::SetUp();
        MakeIdleConfig({Card(IdleTypes::IdleMoneys, 0), Card(IdleTypes::Speed, 1, 20, 10), Card(IdleTypes::Stealth, 2, 30, 10),
                        Card(IdleTypes::Force, 3, 500, 10)});
        ads->ready = false;
    }
    static IdleController* Idle() { return IdleController::Instance(); }
    static IdleCard* CardOf(const char* type) { return Idle()->CardForType(type); }
    static double Main() { return MainMoneyHandler::Instance()->Balance(); }
    static engine::DateTime At(int day, int hour, int minute, int second = 0) {
        return engine::DateTime(2026, 3, day, hour, minute, second, engine::DateTimeKind::Local);
    }
};

TEST_F(IdleCards, AFreshPlayerSeesLevelOneAtTheStartPrices) {
    MainMoneyHandler::Instance()->SetResource(25);
    ASSERT_EQ(Idle()->Cards().size(), 4u);
    const struct {
        const char* type;
        int price;
        IdleCardStates state;
    } cases[] = {{IdleTypes::IdleMoneys, 10, IdleCardStates::Unlocked},
                 {IdleTypes::Speed, 20, IdleCardStates::Unlocked},
                 {IdleTypes::Stealth, 30, IdleCardStates::Locked},
                 {IdleTypes::Force, 500, IdleCardStates::Locked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        IdleCard* card = CardOf(c.type);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->dynamicData.level, 0);
        EXPECT_EQ(card->dynamicData.price, c.price);
        EXPECT_EQ(card->dynamicData.state, c.state);
        const IdleCardUpdateData shown = card->dynamicData.GetUpdateData();
        EXPECT_EQ(shown.levelValue, 1);
        EXPECT_EQ(shown.priceText, std::to_string(c.price));
        EXPECT_EQ(IdleControllerPlayerData::Levels.at(c.type), 0) << "every configured type is saved";
    }
    EXPECT_TRUE(Idle()->CanSpendMoneyToAnyCard());
    // Nothing to collect on a fresh save: the Moneys level is 0.
    Idle()->CheckIdlePopup();
    EXPECT_EQ(Idle()->Popup(), nullptr);
}

// A purchase: the level rises before the price is taken (the level event sees the old
// balance), one level event, two refreshes, the new price, and the level in the save file.
TEST_F(IdleCards, BuyingACardRaisesItsLevelOnceAndTakesThePrice) {
    MainMoneyHandler::Instance()->SetResource(100);
    std::vector<std::pair<std::string, double>> events;
    Idle()->OnCardAddLevel.Subscribe([&](IdleCard* card) { events.emplace_back(card->staticData.type, Main()); });
    int refreshes = 0;
    Idle()->UpdateCardsEvent.Subscribe([&](const std::vector<IdleCard*>&) { ++refreshes; });

    EXPECT_TRUE(CardOf(IdleTypes::Speed)->TryBuyCard());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, IdleTypes::Speed);
    EXPECT_EQ(events[0].second, 100) << "the level event comes before the price is taken";
    EXPECT_EQ(refreshes, 2) << "after the level-up and after the balance change";
    EXPECT_EQ(Main(), 80);
    EXPECT_EQ(CardOf(IdleTypes::Speed)->dynamicData.level, 1);
    EXPECT_EQ(CardOf(IdleTypes::Speed)->dynamicData.price, 30);
    EXPECT_EQ(CardOf(IdleTypes::Speed)->dynamicData.GetUpdateData().levelValue, 2);

    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    Restart(false);
    EXPECT_EQ(Idle()->GetIdleLevel(IdleTypes::Speed), 1) << "the level comes back from the save file";
    EXPECT_EQ(Main(), 80);
}

TEST_F(IdleCards, ALockedCardDoesNothingWhenClicked) {
    MainMoneyHandler::Instance()->SetResource(5);
    int events = 0;
    Idle()->OnCardAddLevel.Subscribe([&](IdleCard*) { ++events; });
    EXPECT_FALSE(CardOf(IdleTypes::Force)->TryBuyCard());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Main(), 5);
    EXPECT_EQ(Idle()->GetIdleLevel(IdleTypes::Force), 0);
}

// A card is at its top one level below maxLevel; a level saved past the top (old data) reads
// as the top and is never raised.
TEST_F(IdleCards, TheTopCardShowsMaxAndIsNeverRaised) {
    MakeIdleConfig({Card(IdleTypes::Speed, 0, 10, 5, 3)});
    MainMoneyHandler::Instance()->SetResource(1000);
    for (int saved : {2, 3, 7}) {
        SCOPED_TRACE(saved);
        IdleControllerPlayerData::Levels[IdleTypes::Speed] = saved;
        Idle()->UpdateCards();
        IdleCard* card = CardOf(IdleTypes::Speed);
        EXPECT_EQ(card->dynamicData.state, IdleCardStates::LockedMax);
        EXPECT_EQ(card->dynamicData.price, 0);
        const IdleCardUpdateData shown = card->dynamicData.GetUpdateData();
        EXPECT_EQ(shown.priceText, "MAX");
        EXPECT_EQ(shown.levelValue, 3) << "the level text shows maxLevel";
        EXPECT_FALSE(card->TryBuyCard());
        Idle()->CardAddLevel(card);
        EXPECT_EQ(Idle()->GetIdleLevel(IdleTypes::Speed), 2);
        EXPECT_EQ(Main(), 1000);
    }
    // One below the top is still bought, and reaches it.
    IdleControllerPlayerData::Levels[IdleTypes::Speed] = 1;
    Idle()->UpdateCards();
    EXPECT_TRUE(CardOf(IdleTypes::Speed)->TryBuyCard());
    EXPECT_EQ(Main(), 985);
    EXPECT_EQ(CardOf(IdleTypes::Speed)->dynamicData.state, IdleCardStates::LockedMax);
}

// The ad card: only a Locked card, the last upgraded one first, else the first Locked in
// position order; only with a video ready and more than the time between free cards passed.
TEST_F(IdleCards, TheAdCardChoice) {
    struct Case {
        const char* name;
        double balance;
        bool videoReady;
        const char* upgradeFirst; // bought before the check (nullptr: none)
        int secondsAfterVideoLevel; // < 0: no video level this run
        const char* expectedAd;    // nullptr: no ad card
    };
    const Case cases[] = {
        {"no video ready", 0, false, nullptr, -1, nullptr},
        {"first locked card by position", 0, true, nullptr, -1, IdleTypes::IdleMoneys},
        {"affordable cards are never chosen", 25, true, nullptr, -1, IdleTypes::Stealth},
        {"the last upgraded card when it is locked", 30, true, IdleTypes::Stealth, -1, IdleTypes::Stealth},
        {"inside the 30 s after a video level", 0, true, nullptr, 10, nullptr},
        {"after the 30 s", 0, true, nullptr, 31, IdleTypes::Speed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(true);
        ads->ready = c.videoReady;
        MainMoneyHandler::Instance()->SetResource(c.balance);
        if (c.upgradeFirst) CardOf(c.upgradeFirst)->TryBuyCard();
        if (c.secondsAfterVideoLevel >= 0) {
            // Win a level of the Moneys card for a video, then let the clock run.
            Idle()->UpdateCards();
            ASSERT_EQ(CardOf(IdleTypes::IdleMoneys)->dynamicData.state, IdleCardStates::ADS);
            EXPECT_TRUE(CardOf(IdleTypes::IdleMoneys)->TryBuyCard());
            ads->Answer(true);
            Frames(2);
            EXPECT_EQ(Idle()->GetIdleLevel(IdleTypes::IdleMoneys), 1) << "an ad level costs nothing";
            engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(c.secondsAfterVideoLevel));
            // The last upgraded card is now the Moneys card; make it affordable so the rule moves on.
            MainMoneyHandler::Instance()->SetResource(15);
        }
        Idle()->UpdateCards();
        int adCards = 0;
        for (IdleCard* card : Idle()->Cards())
            if (card->dynamicData.state == IdleCardStates::ADS) {
                ++adCards;
                if (c.expectedAd) EXPECT_EQ(card->staticData.type, c.expectedAd);
                EXPECT_EQ(card->dynamicData.GetUpdateData().priceText, "FREE");
            }
        EXPECT_EQ(adCards, c.expectedAd ? 1 : 0);
    }
}

TEST_F(IdleCards, ARefusedVideoLeavesTheAdCardAsItWas) {
    MainMoneyHandler::Instance()->SetResource(0);
    ads->ready = true;
    Idle()->UpdateCards();
    IdleCard* card = CardOf(IdleTypes::IdleMoneys);
    ASSERT_EQ(card->dynamicData.state, IdleCardStates::ADS);
    EXPECT_TRUE(card->TryBuyCard());
    ASSERT_EQ(ads->pending.size(), 1u);
    ads->Answer(false);
    Frames(2);
    EXPECT_EQ(Idle()->GetIdleLevel(IdleTypes::IdleMoneys), 0);
    EXPECT_EQ(card->dynamicData.state, IdleCardStates::ADS);
}

// The hourly income of the Moneys card (10 an hour at level 1) on the held device clock.
TEST_F(IdleCards, TheIncomeTable) {
    Idle(); // started (a first launch sets the income clock to now) before the test sets it
    IdleControllerPlayerData::Levels[IdleTypes::IdleMoneys] = 1;
    const struct {
        const char* name;
        engine::TimeSpan away;
        int income;
    } cases[] = {
        {"2:59", engine::TimeSpan::FromSeconds(179), 0},
        {"3:00", engine::TimeSpan::FromMinutes(3), 10},
        {"59:59", engine::TimeSpan::FromSeconds(3599), 10},
        {"60:00", engine::TimeSpan::FromMinutes(60), 10},
        {"2 h 30", engine::TimeSpan::FromMinutes(150), 20},
        {"30 h", engine::TimeSpan::FromHours(30), 240},
        {"clock set back", engine::TimeSpan::FromMinutes(-90), 0},
    };
    const engine::DateTime start = At(1, 10, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IdleControllerPlayerData::LastReceivePassiveIncomeTime = start;
        engine::DeviceClock::SetLocalNow(start.Add(c.away));
        EXPECT_EQ(Idle()->CalculatePassiveIncome(1), c.income);
    }
    EXPECT_EQ(Idle()->CalculatePassiveIncome(0), 0);
}

// An hour away across the spring clock change reads two hours on the wall; it pays one.
TEST_F(IdleCards, IncomeSpansAreMeasuredOnUtc) {
    ScopedTimeZone zone("Europe/Berlin");
    Idle(); // started (a first launch sets the income clock to now) before the test sets it
    IdleControllerPlayerData::Levels[IdleTypes::IdleMoneys] = 1;
    IdleControllerPlayerData::LastReceivePassiveIncomeTime = engine::DateTime(2026, 3, 29, 1, 30, 0, engine::DateTimeKind::Local);
    engine::DeviceClock::SetLocalNow(engine::DateTime(2026, 3, 29, 3, 30, 0, engine::DateTimeKind::Local));
    EXPECT_EQ(Idle()->CalculatePassiveIncome(1), 10);
}

TEST_F(IdleCards, TheFirstMoneysLevelStartsTheIncomeClock) {
    MainMoneyHandler::Instance()->SetResource(100);
    engine::DeviceClock::SetLocalNow(At(1, 11, 0));
    CardOf(IdleTypes::IdleMoneys)->TryBuyCard();
    EXPECT_EQ(IdleControllerPlayerData::LastReceivePassiveIncomeTime, At(1, 11, 0));
    engine::DeviceClock::SetLocalNow(At(1, 12, 0));
    CardOf(IdleTypes::IdleMoneys)->TryBuyCard();
    EXPECT_EQ(IdleControllerPlayerData::LastReceivePassiveIncomeTime, At(1, 11, 0)) << "later levels do not reset it";
}

// Collecting pays the income on offer once (three times over for the video collect) and
// restarts the clock; the popup itself is driven by taps in the pack test.
TEST_F(IdleCards, CollectingPaysTheIncomeOnOfferAndRestartsTheClock) {
    Idle(); // started (a first launch sets the income clock to now) before the test sets it
    IdleControllerPlayerData::Levels[IdleTypes::IdleMoneys] = 1;
    MainMoneyHandler::Instance()->SetResource(0);
    for (int multiplier : {1, 3}) {
        SCOPED_TRACE(multiplier);
        IdleControllerPlayerData::LastReceivePassiveIncomeTime = At(1, 10, 0);
        engine::DeviceClock::SetLocalNow(At(1, 12, 30));
        Idle()->CheckIdlePopup();
        EXPECT_EQ(Idle()->CurrentIncome(), 20);
        const double before = Main();
        Idle()->CollectMoneys(multiplier);
        EXPECT_EQ(Main(), before + 20 * multiplier);
        EXPECT_EQ(Idle()->CurrentIncome(), 0);
        EXPECT_EQ(IdleControllerPlayerData::LastReceivePassiveIncomeTime, At(1, 12, 30));
        Idle()->CollectMoneys(1);
        EXPECT_EQ(Main(), before + 20 * multiplier) << "a second collect pays nothing";
    }
}

TEST_F(IdleCards, BrokenConfigurationsLeaveNoCardAndOneError) {
    struct Case {
        const char* name;
        bool hasConfig;
        std::vector<IdleCardConfig> cards;
        std::size_t cardsLeft;
        const char* error;
    };
    const Case cases[] = {
        {"no configuration", false, {}, 0, "no IdleConfig"},
        {"an index past the end", true, {Card(IdleTypes::Speed, 0), Card(IdleTypes::Force, 5)}, 1, "outside"},
        {"a negative index", true, {Card(IdleTypes::Speed, -1), Card(IdleTypes::Force, 0)}, 1, "outside"},
        {"a taken index", true, {Card(IdleTypes::Speed, 0), Card(IdleTypes::Force, 0)}, 1, "of another card"},
        {"a type twice", true, {Card(IdleTypes::Speed, 0), Card(IdleTypes::Speed, 1)}, 1, "listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(true);
        if (c.hasConfig) MakeIdleConfig(c.cards);
        else idleConfig.reset();
        engine::LogCapture log;
        IdleController* idle = Idle();
        EXPECT_EQ(idle->Cards().size(), c.cardsLeft);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.error));
        MainMoneyHandler::Instance()->SetResource(50);
        idle->UpdateCards();
        idle->CheckIdlePopup();
        EXPECT_EQ(idle->CalculatePassiveIncome(1), 0);
    }
}

} // namespace
