// The pack's chests, booted as the executable boots and driven by taps where a player meets
// them: a win pays a key; back on the menu with three keys the chest room opens by itself,
// spends them, shows its key marks and the best prize; each chest tapped grants its reward at
// once (kept over a relaunch); a video adds a set; the last set holds the prize; Continue
// leaves. The menu's chest button opens the chest popup after a video: the chest opens on a tap
// and the rewards it shows are what the balances gain; a popup hidden while its rewards fly
// still grants them and plays no chest afterwards.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <string>
#include <vector>

#include "core/content/ComponentUtils.h"
#include "economy/chests/popup/ChestPopupCommon.h"
#include "economy/chests/popup/ChestReward.h"
#include "economy/chests/room/ChestRoomElementBase.h"
#include "economy/chests/room/ChestRoomManager.h"
#include "economy/chests/room/ChestRoomScreenBase.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "economy/rewards/RewardUIElementBase.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/widgets/ElementsCreator.h"

using namespace qv;

namespace {

// Compares what the chests say they give with how far the coin and key balances move. The balances
// are read before a tap and again once the reward is due: at once for a chest in the room, after
// the Finish state for the chest popup, and right after the hide when the popup is closed early.
// WinALevel brings the key that opens the room, and OpenThePopupChest adds up the popup's rewards
// for the tests that let it finish. Videos have to be waited for before a button that plays one is
// tapped.
class PackChestsTest : public qvtest::PackMenuFixture {
protected:
    PackChestsTest() : PackMenuFixture("qv_packchests") {}

    // The handler is fetched on each call and not kept, so the same helper reads the right balance
    // after a relaunch.
    static double Coins() { return MainMoneyHandler::Instance()->Balance(); }
    static double Keys() { return KeysCurrencyHandler::Instance()->Balance(); }
    // Finds the screen by name even while it is not showing, so callers wait for IsActive. An
    // unknown name or another type gives null.
    template <typename P> P* Popup(const std::string& name) {
        return dynamic_cast<P*>(ScreensManager::Instance()->GetScreenByName(name));
    }
    bool WaitVideo() {
        return RunUntil([] { return AdvertisementManager::Instance()->IsVideoAdAvailable(); }, 600);
    }
    // A level won from the menu as the game plays it, then Next back to the menu.
    void WinALevel() {
        ASSERT_TRUE(TapOn(Named(Screen<MenuScreen>(), "StartButton"), 20));
        ASSERT_TRUE(RunUntil([&] { return Screen<GameScreen>() != nullptr; }));
        // Ends the level as won without playing it; the win screen and its key follow as after a
        // real win.
        manager->CurrentLevel()->FinishLevel(true);
        ASSERT_TRUE(RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; }, 600));
        Seconds(0.3f);
        // The room test sets the balance to 2 before the win, so this one key makes the three that
        // open the room.
        EXPECT_EQ(TextIn(Named(Screen<FinishWinScreen>(), "KeyReward")->GetComponent<engine::RectTransform>(), "Amount"), "+1");
        ASSERT_TRUE(TapOn(Named(Screen<FinishWinScreen>(), "NextButton"), 20));
        // The menu screen can be up while a level is still being created, so both conditions are
        // waited for before the next tap.
        ASSERT_TRUE(RunUntil([&] { return Screen<MenuScreen>() != nullptr && !manager->IsCreatingLevel(); }, 1200));
    }
    // Plays the chest popup's chest open (it is up) and waits until its rewards are in.
    void OpenThePopupChest(ChestPopupCommon* popup, double& coinsShown, double& keysShown) {
        ASSERT_TRUE(RunUntil([&] { return popup->CurrentChest() != nullptr; }, 120)) << "a chest drops in";
        // Gives the chest time to finish dropping in before the open button is tapped.
        Seconds(0.6f);
        ASSERT_TRUE(TapOn(Named(popup, "OpenButton"), 4));
        ASSERT_TRUE(RunUntil([&] { return popup->State() == ChestPopupState::Rewarding; }, 120)) << "the lid goes up";
        // The rewards are read between Rewarding and Finish, from the reward objects and not from
        // the balances, which gives the caller a separate figure to compare. The sums come back
        // through references because ASSERT needs a function returning void, and they are added
        // to, so callers start them at zero.
        ASSERT_FALSE(popup->CreatedRewards().empty());
        for (const auto& element : popup->CreatedRewards()) {
            // A currency other than Main is counted as keys below, so a chest with a third
            // currency would need its own sum here.
            auto* reward = dynamic_cast<ICurrencyReward*>(element->Reward().get());
            ASSERT_NE(reward, nullptr) << "the pack's chest holds coins and keys";
            (reward->RewardType() == "Main" ? coinsShown : keysShown) += reward->AmountToAdd();
        }
        ASSERT_TRUE(RunUntil([&] { return popup->State() == ChestPopupState::Finish; }, 600)) << "the rewards land";
    }
};

} // namespace

TEST_F(PackChestsTest, AfterAWinWithThreeKeysTheRoomOpensAndEachTappedChestPaysAtOnce) {
    engine::LogCapture log(true);
    KeysCurrencyHandler::Instance()->SetResource(2);
    WinALevel();
    auto* room = Popup<ExampleChestRoomScreen>("ExampleChestRoomScreen");
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(RunUntil([&] { return room->IsActive; }, 120)) << "three keys after the win open the room";
    EXPECT_TRUE(room->IsRoomEntered());
    EXPECT_DOUBLE_EQ(Keys(), 0) << "entering spends every key";
    Seconds(0.8f);

    ChestRoomManager* chests = ChestRoomManager::Instance();
    auto* marks = room->_keys.Get();
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->CurrentCount(), 3) << "a mark for each chest the keys open";
    auto* best = room->_bestRewardImage.Get();
    ASSERT_NE(best, nullptr);
    ASSERT_NE(chests->BestReward(), nullptr);
    EXPECT_TRUE(best->gameObject()->activeInHierarchy());
    EXPECT_EQ(best->sprite, chests->BestReward()->Sprite()) << "the best prize is shown in advance";
    EXPECT_EQ(chests->BestReward()->Id(), "golden") << "the golden suit, first";

    std::shared_ptr<RewardSO> drawn;
    // The reward of a slot is not known in advance. This event hands it over during the tap,
    // before the chest itself shows it.
    chests->OnOpenSlotEvent.Subscribe([&](std::shared_ptr<RewardSO> reward) { drawn = reward; });
    int tapped = 0;
    double coinsGained = 0;
    // Opens one chest and checks it by the kind of reward drawn. A currency must be in the balance
    // straight after the tap, a won chest is played through in the chest popup first, and another
    // reward, such as the skin, is checked just by what the chest shows at the end.
    auto openChest = [&](int index) {
        ChestRoomElementBase* chest = room->Elements()[static_cast<std::size_t>(index)].Get();
        const double coins = Coins(), keys = Keys();
        // Cleared so that a tap which opens nothing is noticed, instead of passing with the reward
        // of the chest before.
        drawn = nullptr;
        ASSERT_TRUE(TapOn(chest->transform(), 4));
        ASSERT_NE(drawn, nullptr) << "chest " << index;
        ++tapped;
        if (auto* currency = dynamic_cast<ICurrencyReward*>(drawn.get())) {
            // At once, before the chest's opening has played.
            EXPECT_FALSE(chest->ShownReward());
            EXPECT_DOUBLE_EQ((currency->RewardType() == "Main" ? Coins() - coins : Keys() - keys), currency->AmountToAdd());
            if (currency->RewardType() == "Main") coinsGained += currency->AmountToAdd();
        } else if (auto* won = dynamic_cast<ChestReward*>(drawn.get())) {
            auto* popup = Popup<ChestPopupCommon>("ChestPopupCommon");
            ASSERT_TRUE(RunUntil([&] { return popup->IsActive; }, 60)) << "a won chest opens in the chest popup";
            double coinsShown = 0, keysShown = 0;
            OpenThePopupChest(popup, coinsShown, keysShown);
            ASSERT_TRUE(RunUntil([&] { return !popup->IsActive; }, 300)) << "the popup closes when its chest is done";
            // Measured from the balance taken before the tap, so it covers the whole way from the
            // room through the popup.
            EXPECT_DOUBLE_EQ(Coins() - coins, coinsShown);
            coinsGained += coinsShown;
            (void)won;
        }
        // Compares pointers: the chest must show the very reward object the event handed over. For
        // a won chest this comes after its popup has closed.
        ASSERT_TRUE(RunUntil([&] { return chest->ShownReward() == drawn; }, 60)) << "then the chest shows it";
        EXPECT_FALSE(chest->ButtonComponent()->interactable) << "an opened chest takes no press";
        EXPECT_EQ(chest->_images[0]->sprite, drawn->Sprite());
        if (drawn->RewardType() == "Main") EXPECT_EQ(TextIn(chest, "Amount"), drawn->Text());
    };
    const double coinsBefore = Coins();
    for (int i = 0; i < 3; ++i) openChest(i);
    EXPECT_EQ(chests->CurrentChestData().CanOpenSlotsCount, 0);
    // TapOn succeeds although the chest is shut, because it reports the tap and not its effect;
    // IsOpened tells whether the chest took it.
    ASSERT_TRUE(TapOn(room->Elements()[3]->transform(), 4));
    EXPECT_EQ(tapped, 3) << "no key left: the fourth chest stays shut";
    EXPECT_FALSE(room->Elements()[3]->IsOpened());

    // The offer: a video for three more, twice; the last set holds the prize.
    for (int set = 1; set <= 2; ++set) {
        ASSERT_TRUE(WaitVideo());
        ASSERT_TRUE(RunUntil([&] { return Named(room, "MoreButton")->gameObject()->activeInHierarchy(); }, 60));
        EXPECT_EQ(TextIn(room, "AddKeys"), "+3");
        ASSERT_TRUE(TapOn(Named(room, "MoreButton"), 4));
        // The tap starts a video, and the slots come back once it has been watched, hence the long
        // limit.
        ASSERT_TRUE(RunUntil([&] { return chests->CurrentChestData().CanOpenSlotsCount == 3; }, 1200)) << "set " << set;
        Seconds(0.3f);
        EXPECT_EQ(marks->CurrentCount(), 3) << "three new marks";
        // Continues through the room's chests without repeating one: set 1 opens 3, 4 and 5, set 2
        // opens 6, 7 and 8, after 0 to 2 were opened with the keys.
        for (int i = 0; i < 3; ++i) openChest(3 * set + i);
    }
    EXPECT_EQ(DefaultSkinResourceHandler::Instance()->UsedSkin(), "golden") << "the prize is put on at once";
    EXPECT_TRUE(DefaultSkinResourceHandler::Instance()->HasResource("golden")) << "and owned";
    ASSERT_NE(DefaultSkinResourceHandler::Instance()->SkinForId("golden"), nullptr)
        << "the suit is the family's golden skin, whose look the crowd wears";
    // The sum over nine chests must equal the whole rise, so coins paid twice or by the videos
    // would show up here.
    EXPECT_DOUBLE_EQ(Coins() - coinsBefore, coinsGained);

    ASSERT_TRUE(RunUntil([&] { return Named(room, "ContinueButton")->gameObject()->activeInHierarchy(); }, 60));
    EXPECT_FALSE(Named(room, "MoreButton")->gameObject()->activeInHierarchy()) << "no video after the last set";
    ASSERT_TRUE(TapOn(Named(room, "ContinueButton"), 4));
    ASSERT_TRUE(RunUntil([&] { return !room->IsActive; }, 300)) << "Continue closes the room";
    EXPECT_FALSE(chests->IsRoomOpen());

    // Another launch on the same data folder finds what the chests paid.
    const double coins = Coins(), keys = Keys();
    // Starts the game anew, so the pointers taken from the first run are not used below; the
    // balances can now come just from what was saved.
    StartAsTheExecutable();
    ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
    EXPECT_DOUBLE_EQ(Coins(), coins);
    EXPECT_DOUBLE_EQ(Keys(), keys);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackChestsTest, TheMenuChestOpensForAVideoAndItsShownRewardsAreTheBalancesRise) {
    engine::LogCapture log(true);
    auto* popup = Popup<ChestPopupCommon>("ChestPopupCommon");
    ASSERT_NE(popup, nullptr);
    // The second round shows that the same popup object can be shown and closed again with no
    // rewards left over from the first.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(WaitVideo());
        // Read before the tap, so coins or keys paid by the video itself would also break the
        // comparison.
        const double coins = Coins(), keys = Keys();
        ASSERT_TRUE(TapOn(Named(Screen<MenuScreen>(), "ChestsButton"), 4));
        ASSERT_TRUE(RunUntil([&] { return popup->IsActive; }, 1200)) << "after the video, the popup";
        EXPECT_TRUE(Named(popup, "Best")->gameObject()->activeInHierarchy()) << "the best reward is shown";
        double coinsShown = 0, keysShown = 0;
        OpenThePopupChest(popup, coinsShown, keysShown);
        EXPECT_DOUBLE_EQ(Coins() - coins, coinsShown) << "round " << round;
        EXPECT_DOUBLE_EQ(Keys() - keys, keysShown) << "round " << round;
        ASSERT_TRUE(RunUntil([&] { return !popup->IsActive; }, 300)) << "the popup closes itself through its owner";
        Seconds(0.5f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackChestsTest, APopupHiddenWhileItsRewardsFlyStillGrantsThemAndPlaysNothingLater) {
    engine::LogCapture log(true);
    auto* popup = Popup<ChestPopupCommon>("ChestPopupCommon");
    auto chest = std::dynamic_pointer_cast<ChestReward>(engine::Resources::Load<engine::ScriptableObject>("Configs/Chests/Rewards/Chest"));
    ASSERT_NE(chest, nullptr);
    int callbacks = 0;
    const double coins = Coins(), keys = Keys();
    // The chest is passed twice so that a second one is waiting; without it the later check that
    // no next chest appears would prove nothing.
    ASSERT_NE(ChestPopupCommon::ShowChests("ChestPopupCommon", std::vector<std::shared_ptr<ChestReward>>{chest, chest},
                                           [&] { ++callbacks; }),
              nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->CurrentChest() != nullptr; }, 120));
    Seconds(0.6f);
    ASSERT_TRUE(TapOn(Named(popup, "OpenButton"), 4));
    EXPECT_FALSE(Named(popup, "OpenButton")->gameObject()->activeInHierarchy()) << "the buttons go while it opens";
    // Called directly because the buttons are hidden by now and a tap could not reach them. Either
    // call getting through would change the state.
    popup->OpenClicked();
    popup->SkipClicked();
    EXPECT_EQ(popup->State(), ChestPopupState::Opening) << "a second open or a skip of an opening chest is ignored";
    ASSERT_TRUE(RunUntil([&] { return popup->State() == ChestPopupState::Rewarding; }, 120));
    // Added up here instead of through OpenThePopupChest, which waits for Finish; the popup has to
    // be hidden while it is still in Rewarding.
    double coinsShown = 0, keysShown = 0;
    for (const auto& element : popup->CreatedRewards()) {
        auto* reward = dynamic_cast<ICurrencyReward*>(element->Reward().get());
        ASSERT_NE(reward, nullptr);
        (reward->RewardType() == "Main" ? coinsShown : keysShown) += reward->AmountToAdd();
    }
    // No frame runs between this call and the two checks after it, so the hide must grant the
    // rewards before it returns.
    ScreensManager::Instance()->HidePopup(popup);
    EXPECT_DOUBLE_EQ(Coins() - coins, coinsShown) << "the opened chest's rewards are granted by the hide";
    EXPECT_DOUBLE_EQ(Keys() - keys, keysShown);
    ASSERT_TRUE(RunUntil([&] { return !popup->IsActive; }, 120));
    // Long enough for a delayed step that survived the hide to act, by showing the second chest,
    // paying again or calling back.
    Seconds(3);
    EXPECT_EQ(popup->CurrentChest(), nullptr) << "no next chest appears under the hidden popup";
    EXPECT_DOUBLE_EQ(Coins() - coins, coinsShown) << "and nothing is granted twice";
    EXPECT_EQ(callbacks, 0) << "the hide stopped the close delay";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
