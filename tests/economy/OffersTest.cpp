// Offers and the offline reward: the offer of the highest order (the first of equals), the
// interval between remembered showings, and the minutes away the offline reward pays for.
#include <gtest/gtest.h>

#include <memory>

#include "core/time/GameExitManager.h"
#include "core/time/GameExitManagerSaveData.h"
#include "economy/IdleFixture.h"
#include "economy/offers/OfferConfig.h"
#include "economy/offers/OffersManager.h"
#include "economy/offers/OffersManagerSaveData.h"
#include "economy/offers/OfflineRewardManager.h"
#include "economy/progression/IdleProgressionManager.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "platform/device/DeviceClock.h"
#include "services/CommonDateManager.h"

using namespace qv;

namespace {

// The configuration fields the tests fill, such as offersConfig and offlineConfig, come from the
// base fixture. Each test has them in place before it first asks for the manager under test, so
// the manager finds them whenever it reads them.
class Offers : public economytest::IdleFixture {
protected:
    // Only name, type and order are set. The interval between showings keeps its default, so the
    // one-minute steps in the offers test rest on that default and must change with it.
    std::shared_ptr<OfferConfig> Offer(OfferType type, float order) {
        auto offer = engine::ScriptableObject::CreateInstance<OfferConfig>();
        offer->SetName(OfferTypeName(type));
        offer->_type = type;
        offer->_order = order;
        return offer;
    }
};

// The orders are 1, 5 and 5: the starter pack can win only when both others are held back, and the
// tie is settled by the place in the list.
TEST_F(Offers, TheHighestOrderWinsAndTheFirstOfEquals) {
    offersConfig = engine::ScriptableObject::CreateInstance<OffersManagerConfig>();
    auto low = Offer(OfferType::StarterPack, 1);
    auto first = Offer(OfferType::NoAds, 5);
    auto second = Offer(OfferType::SpecialPack1, 5);
    offersConfig->Offers = {low, first, second};
    OffersManager* offers = OffersManager::Instance();
    EXPECT_EQ(offers->AvailableOffer(), first);

    // Remembered now: within its minute the other offer of order 5 is chosen, then the first again.
    first->RememberShowDate(CommonDateManager::Instance()->Now());
    // Both the first and second checks see the same list; only the remembered date of `first` has
    // changed, so the choice moves to its equal and not down to order 1.
    EXPECT_EQ(offers->AvailableOffer(), second);
    // The two steps pin the boundary: at 59 seconds `first` is still held back, at exactly 60 it
    // may show again and wins the tie by its place in the list.
    engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(59));
    EXPECT_EQ(offers->AvailableOffer(), second);
    engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(offers->AvailableOffer(), first);

    // None showable: null.
    first->RememberShowDate(CommonDateManager::Instance()->Now());
    second->RememberShowDate(CommonDateManager::Instance()->Now());
    low->RememberShowDate(CommonDateManager::Instance()->Now());
    EXPECT_EQ(offers->AvailableOffer(), nullptr);
    // Four showings were remembered but `first` was one of them twice, so a repeated showing
    // replaces the offer's entry instead of adding another.
    EXPECT_EQ(OffersManagerSaveData::LasOfferDate.Count(), 3);
}

class OfflineReward : public Offers {
protected:
    // The base set-up runs first and the offline settings follow. Absences from 5 to 120 minutes
    // count, at 2 coins a minute; the multiplier is left at its default, and the table's plain 2.0
    // * minutes depends on that.
    void SetUp() override {
        Offers::SetUp();
        offlineConfig = engine::ScriptableObject::CreateInstance<OfflineRewardConfig>();
        offlineConfig->OfflineReward = engine::ScriptableObject::CreateInstance<MainCurrencyRewardSO>();
        offlineConfig->OfflineMinutesRange = MinMaxInt{5, 120};
        offlineConfig->CustomRewardPerMinute = 2;
    }
    // The player left `away` ago and comes back now.
    static void ReturnAfter(engine::TimeSpan away) {
        // The exit is written straight into the saved data, so the clock need not move. A negative
        // `away` puts the exit in the future, which is how the table plays a clock set back.
        GameExitManagerSaveData::ExitTime = CommonDateManager::Instance()->Now().Add(-away);
        // Must follow the write above, so that the return is measured from the new exit time.
        GameExitManager::Instance()->RememberReturn();
    }
};

// Below the minimum nothing is paid, rather than the minimum itself: 4 minutes give 0, not 5. Part
// minutes are dropped, so 7:59 pays 7 minutes, and 200 minutes are cut to the maximum of 120.
TEST_F(OfflineReward, TheOfflineTable) {
    const struct {
        const char* name;
        engine::TimeSpan away;
        int minutesPaid;
    } cases[] = {
        {"4 minutes", engine::TimeSpan::FromMinutes(4), 0},
        {"5 minutes", engine::TimeSpan::FromMinutes(5), 5},
        {"7:59", engine::TimeSpan::FromSeconds(7 * 60 + 59), 7},
        {"200 minutes", engine::TimeSpan::FromMinutes(200), 120},
        {"clock set back", engine::TimeSpan::FromMinutes(-30), 0},
    };
    // One manager takes all the returns in turn. The set-back case follows one that paid 120
    // minutes and must still give 0, so an absence left over from the row before would show.
    OfflineRewardManager* offline = OfflineRewardManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReturnAfter(c.away);
        EXPECT_EQ(offline->HasReward(), c.minutesPaid > 0);
        EXPECT_DOUBLE_EQ(offline->RewardAmount(), 2.0 * c.minutesPaid);
        // For unpaid rows only the missing reward is fixed; the minutes reported then are left
        // open.
        if (c.minutesPaid > 0) EXPECT_EQ(offline->MinutesOffline(), c.minutesPaid);
    }
}

TEST_F(OfflineReward, TestMinutesAndTheIncomeMultiplier) {
    // The test minutes replace the real absence: one minute alone would fall below the minimum of
    // 5. The amount is 30 minutes * 2 coins * 1.5 = 90.
    offlineConfig->TestMinutes = 30;
    offlineConfig->IncomeMultiplier = 1.5;
    OfflineRewardManager* offline = OfflineRewardManager::Instance();
    ReturnAfter(engine::TimeSpan::FromMinutes(1));
    EXPECT_EQ(offline->MinutesOffline(), 30);
    EXPECT_DOUBLE_EQ(offline->RewardAmount(), 90);
}

// A range whose maximum is below its minimum (0) counts the minimum; never a NaN.
TEST_F(OfflineReward, ARangeMaximumOfZeroPaysTheMinimum) {
    offlineConfig->OfflineMinutesRange = MinMaxInt{0, 0};
    OfflineRewardManager* offline = OfflineRewardManager::Instance();
    ReturnAfter(engine::TimeSpan::FromMinutes(50));
    EXPECT_EQ(offline->MinutesOffline(), 0);
    EXPECT_FALSE(offline->HasReward());
}

// With a progression configuration, its passive-income card gives the value of a minute.
TEST_F(OfflineReward, ThePassiveIncomeCardGivesTheValueOfAMinute) {
    progressionConfig = engine::ScriptableObject::CreateInstance<IdleProgressionConfig>();
    auto card = engine::ScriptableObject::CreateInstance<IdleProgressionConfigInfoBase>();
    card->Type = IdleProgressionType::PassiveIncome;
    card->PriceCurve = engine::AnimationCurve::Linear(0, 10, 10, 110);
    // The value rises by 1 a level, from 3 at level 0 to 13 at level 10. Ten minutes at level 0
    // give 30, not the 20 of the custom rate that SetUp left in place, so the card takes
    // precedence.
    card->ValueCurve = engine::AnimationCurve::Linear(0, 3, 10, 13);
    progressionConfig->Configs = {card};
    OfflineRewardManager* offline = OfflineRewardManager::Instance();
    ReturnAfter(engine::TimeSpan::FromMinutes(10));
    EXPECT_DOUBLE_EQ(offline->RewardAmount(), 30);
    // Setting the saved level directly avoids a purchase. Level 2 is worth 3 + 2 = 5 a minute, so
    // the second return gives 50, not 80 with the first one added.
    IdleProgressionManagerSaveData::ProgressionInfos->at(IdleProgressionType::PassiveIncome).RealLevel = 2;
    ReturnAfter(engine::TimeSpan::FromMinutes(10));
    EXPECT_DOUBLE_EQ(offline->RewardAmount(), 50) << "each return pays its own absence at the card's value";
}

TEST_F(OfflineReward, ALockCancelsThePendingPopupAttempt) {
    OfflineRewardManager* offline = OfflineRewardManager::Instance();
    ReturnAfter(engine::TimeSpan::FromMinutes(10));
    EXPECT_TRUE(offline->HasPendingPopup());
    // The lock drops the waiting attempt but leaves the reward, so the checks below look at the
    // two separately.
    offline->LockPopupShow();
    EXPECT_FALSE(offline->HasPendingPopup());
    EXPECT_FALSE(offline->TryShowRewardPopup()) << "locked";
    EXPECT_TRUE(offline->HasReward()) << "the reward waits for the popup";
    int preShows = 0;
    // Subscribed after the locked attempt, so the count covers only the unlock and the explicit
    // try. An unlock with `false` that also raised the event would make it 2.
    offline->OnPreShowPopup.Subscribe([&] { ++preShows; });
    offline->UnlockPopupShow(false);
    offline->TryShowRewardPopup();
    EXPECT_EQ(preShows, 1);
}

} // namespace
