// The pack's skin shop, booted as the executable boots and driven by taps where a player meets
// it: the menu's "Skins" button (badged from the first launch until pressed) enters the Shop
// state (the level's camera off, the preview figures in the used skin); a 300-coin suit bought
// with 300 coins leaves 0 in the save file at once, is put on and worn by the crowd in the next
// level; with 299 the not-enough toast shows and nothing is spent; the badge then follows what
// is affordable; the random unlock flashes cells and gives one, counted for the section, and its
// price grows; the video suit goes 1/3, 2/3, owned; Close (and "play" on the skin in use) returns
// to the menu with the camera back.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <string>

#include "core/state/GameStateManager.h"
#include "platform/engine/runtime/Application.h"
#include "save/FileProxy.h"
#include "save/QuorvalenSave.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/shop/badges/SkinShopNotification.h"
#include "economy/shop/cells/ShopButtonBase.h"
#include "economy/shop/sections/ShopSection.h"
#include "economy/shop/sections/UnlockRandomElementButton.h"
#include "economy/shop/state/ShopGameStateEntity.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/DefaultSkinReward.h"
#include "gameplay/screens/ShopScreen.h"
#include "levels/CameraController.h"
#include "platform/engine/basics/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/toasts/ToastPopup.h"

using namespace qv;

namespace {

class PackShopTest : public qvtest::PackMenuFixture {
protected:
    PackShopTest() : PackMenuFixture("qv_packshop") {}

    static double Coins() { return MainMoneyHandler::Instance()->Balance(); }
    // What the save file of that class holds now.
    static std::string SavedText(const std::string& fullName) {
        auto text = BinaryFileProxy().Load(engine::Application::persistentDataPath() + "/" + fullName + QuorvalenSave::FileExt);
        return text ? *text : "<missing>";
    }
    static DefaultSkinResourceHandler* Skins() { return DefaultSkinResourceHandler::Instance(); }
    static GameState State() { return GameStateManager::Instance()->GetGameState(); }
    engine::GameObject* LevelCamera() const {
        CameraController* camera = manager->CurrentLevel() ? manager->CurrentLevel()->GetCameraController() : nullptr;
        return camera ? camera->gameObject() : nullptr;
    }
    ShopSectionBase* Section() const {
        ShopScreen* shop = Screen<ShopScreen>();
        return shop && !shop->Sections().empty() ? shop->Sections().front().Get() : nullptr;
    }
    ShopButtonBase* Cell(const std::string& skinId) const {
        ShopSectionBase* section = Section();
        if (!section) return nullptr;
        for (const auto& cell : section->CreatedButtons())
            if (cell && cell->Skin() && cell->Skin()->Id() == skinId) return cell.Get();
        return nullptr;
    }
    bool TapAction(const std::string& skinId) {
        ShopButtonBase* cell = Cell(skinId);
        return cell && cell->ActionButton() && TapOn(cell->ActionButton()->transform(), 4);
    }
    void EnterShop() {
        ASSERT_TRUE(TapOn(Named(Screen<MenuScreen>(), "ShopButton"), 4));
        ASSERT_TRUE(RunUntil([this] { return Screen<ShopScreen>() != nullptr && Screen<ShopScreen>()->IsActive; }, 300))
            << "the shop screen after the menu hid";
        Seconds(0.4f);
    }
    void CloseShop() {
        ASSERT_TRUE(TapOn(Named(Screen<ShopScreen>(), "CloseButton"), 4));
        ASSERT_TRUE(RunUntil([this] { return Screen<MenuScreen>() != nullptr; }, 300)) << "Close returns to the menu";
        EXPECT_EQ(State(), GameState::Menu);
        Seconds(0.5f);
    }
    bool WaitVideo() {
        return RunUntil([] { return AdvertisementManager::Instance()->IsVideoAdAvailable(); }, 600);
    }
};

} // namespace

TEST_F(PackShopTest, TheMenuButtonEntersTheShopWhereCoinsBuyASuitTheCrowdThenWears) {
    engine::LogCapture log(true);
    auto* badgeOwner = Named(Screen<MenuScreen>(), "ShopButton");
    ASSERT_NE(badgeOwner, nullptr) << "the shop's button is on the menu";
    auto* badge = badgeOwner->GetComponent<SkinShopButtonNotificationController>();
    ASSERT_NE(badge, nullptr);
    const std::string badgeKey = badge->Key();
    EXPECT_TRUE(Named(Screen<MenuScreen>(), "Badge")->gameObject()->activeInHierarchy()) << "badged from the first launch";

    MainMoneyHandler::Instance()->SetResource(299);
    EnterShop();
    EXPECT_EQ(State(), GameState::Shop);
    ASSERT_NE(LevelCamera(), nullptr);
    EXPECT_FALSE(LevelCamera()->activeSelf()) << "the level's camera is off in the shop";
    ShopGameStateEntity* stage = ShopGameStateEntity::Instance();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->Characters().size(), 3u);
    for (const auto& figure : stage->Characters()) {
        ASSERT_TRUE(figure);
        EXPECT_TRUE(figure->gameObject()->activeInHierarchy()) << "the preview stage shows";
        EXPECT_FALSE(figure->IsDisposed()) << "the previews are initialised on entry";
        // In the family's default skin a member wears its own look (no skin reward of its own).
        EXPECT_TRUE(!figure->UsedSkinReward() || figure->UsedSkinReward()->Id() == Skins()->UsedSkin());
    }
    EXPECT_FALSE(SkinShopNotificationData::FirstShow[badge->Key()]) << "pressing the button clears the first-launch badge";

    ShopButtonBase* crimson = Cell("crimson");
    ASSERT_NE(crimson, nullptr) << "the section holds the 300-coin suit";
    EXPECT_EQ(crimson->CurrentState(), SkinState::Locked);
    EXPECT_EQ(TextIn(crimson, "Price"), "300");
    // With one coin short the toast says why nothing happened.
    ASSERT_TRUE(TapAction("crimson"));
    auto* toast = ScreensManager::Instance()->GetScreen<ToastPopup>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(RunUntil([&] { return toast->IsActive && toast->CurrentToast() != nullptr; }, 60)) << "the not-enough toast";
    EXPECT_DOUBLE_EQ(Coins(), 299);
    EXPECT_EQ(crimson->CurrentState(), SkinState::Locked);

    ASSERT_TRUE(RunUntil([&] { return !toast->IsActive && !toast->IsHiding(); }, 600)) << "the toast goes by itself";
    Seconds(1);

    MainMoneyHandler::Instance()->SetResource(300);
    ASSERT_TRUE(TapAction("crimson"));
    EXPECT_DOUBLE_EQ(Coins(), 0);
    EXPECT_NE(SavedText("MainCurrencySaveData").find("\"Balance\":0"), std::string::npos) << "the spend is in the save file at once";
    EXPECT_EQ(Skins()->UsedSkin(), "crimson") << "bought and put on";
    EXPECT_EQ(crimson->CurrentState(), SkinState::Used);
    EXPECT_TRUE(Named(crimson, "InUse")->gameObject()->activeInHierarchy()) << "the cell shows it in use";
    for (const auto& figure : stage->Characters()) {
        ASSERT_NE(figure->UsedSkinReward(), nullptr);
        EXPECT_EQ(figure->UsedSkinReward()->Id(), "crimson") << "the previews follow the used skin";
    }

    CloseShop();
    EXPECT_TRUE(LevelCamera()->activeSelf()) << "the camera is back with the menu";
    for (const auto& figure : stage->Characters()) EXPECT_TRUE(figure->IsDisposed()) << "the previews are let go";
    EXPECT_FALSE(badge->IsNotificationShown()) << "pressed once, with nothing affordable: no badge";
    EXPECT_FALSE(Named(Screen<MenuScreen>(), "Badge")->gameObject()->activeInHierarchy());

    // Enough for the 600-coin suit: the badge is back when the menu shows.
    MainMoneyHandler::Instance()->SetResource(600);
    EnterShop();
    CloseShop();
    EXPECT_TRUE(badge->IsNotificationShown()) << "an affordable suit badges the button";
    EXPECT_TRUE(Named(Screen<MenuScreen>(), "Badge")->gameObject()->activeInHierarchy());

    // The next level's crowd wears the suit.
    ASSERT_TRUE(TapOn(Named(Screen<MenuScreen>(), "StartButton"), 20));
    ASSERT_TRUE(RunUntil([&] { return Screen<GameScreen>() != nullptr; }));
    auto* level = manager->GetCurrentLevel<LevelBase>();
    ASSERT_NE(level, nullptr);
    const auto members = Members(level);
    ASSERT_FALSE(members.empty());
    for (const auto& member : members) {
        ASSERT_NE(member->UsedSkinReward(), nullptr);
        EXPECT_EQ(member->UsedSkinReward()->Id(), "crimson");
    }

    // Another launch on the same data folder: the spend and the suit were written.
    StartAsTheExecutable();
    ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
    EXPECT_EQ(Skins()->UsedSkin(), "crimson");
    EXPECT_TRUE(Skins()->HasResource("crimson"));
    EXPECT_FALSE(SkinShopNotificationData::FirstShow[badgeKey]) << "the first press is remembered";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackShopTest, TheRandomUnlockFlashesCellsGivesOneAndTheNextCostsMore) {
    engine::LogCapture log(true);
    MainMoneyHandler::Instance()->SetResource(100);
    EnterShop();
    auto* section = dynamic_cast<HorizontalShopSection*>(Section());
    ASSERT_NE(section, nullptr);
    const int lockedBefore = section->LockedButtonsCount();
    ASSERT_GE(lockedBefore, 3);
    EXPECT_EQ(TextIn(Named(Screen<ShopScreen>(), "UnlockRandomButton")->GetComponent<engine::RectTransform>(), "Label"),
              "Random: 100");

    ASSERT_TRUE(TapOn(Named(Screen<ShopScreen>(), "UnlockRandomButton"), 4));
    EXPECT_DOUBLE_EQ(Coins(), 0) << "paid";
    EXPECT_TRUE(section->IsSearching()) << "the search runs";
    bool flashed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& cell : section->CreatedButtons())
                if (auto* group = Named(cell.Get(), "Flash")->GetComponent<engine::CanvasGroup>(); group && group->alpha > 0.05f)
                    flashed = true;
            return !section->IsSearching();
        },
        600));
    EXPECT_TRUE(flashed) << "the locked cells flash while the search runs";
    EXPECT_EQ(section->LockedButtonsCount(), lockedBefore - 1) << "exactly one skin is given";
    EXPECT_EQ(ShopSectionSaveData::OpenedByButtonCount["suits"], 1);
    ShopButtonBase* used = Cell(Skins()->UsedSkin());
    ASSERT_NE(used, nullptr);
    EXPECT_NE(Skins()->UsedSkin(), "default") << "the found skin is put on";
    EXPECT_EQ(used->CurrentState(), SkinState::Used);
    EXPECT_EQ(TextIn(Named(Screen<ShopScreen>(), "UnlockRandomButton")->GetComponent<engine::RectTransform>(), "Label"),
              "Random: 150")
        << "the next random unlock costs more";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackShopTest, TheVideoSuitCountsEachWatchedVideoAndIsPutOnAfterTheThird) {
    engine::LogCapture log(true);
    EnterShop();
    ShopButtonBase* violet = Cell("violet");
    ASSERT_NE(violet, nullptr);
    EXPECT_EQ(TextIn(violet, "Price"), "0/3");
    for (int watched = 1; watched <= 3; ++watched) {
        ASSERT_TRUE(WaitVideo());
        ASSERT_TRUE(TapAction("violet"));
        if (watched < 3) {
            const std::string expected = std::to_string(watched) + "/3";
            ASSERT_TRUE(RunUntil([&] { return TextIn(violet, "Price") == expected; }, 1200)) << "after video " << watched;
            EXPECT_EQ(violet->Skin()->CurrentSkinState(), SkinState::Locked);
        }
    }
    ASSERT_TRUE(RunUntil([&] { return Skins()->UsedSkin() == "violet"; }, 1200)) << "the third video unlocks it and puts it on";
    EXPECT_EQ(violet->CurrentState(), SkinState::Used);
    // "Play" on the skin in use closes the shop too.
    violet->OnActionButtonClicked();
    ASSERT_TRUE(RunUntil([this] { return Screen<MenuScreen>() != nullptr; }, 300)) << "play on the used skin returns to the menu";
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_TRUE(LevelCamera()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Leaving the Shop state while the menu is still hiding shows no shop over the menu; a crowd
// whose members are gone leaves the previews in their own look.
TEST_F(PackShopTest, LeavingTheShopStateBeforeTheShopShowsAndAGoneCrowd) {
    engine::LogCapture log(true);
    GameStateManager::Instance()->SetGameState(GameState::Shop);
    for (int i = 0; i < 3; ++i) engine->Tick();
    GameStateManager::Instance()->SetGameState(GameState::Menu);
    Seconds(1.5f);
    EXPECT_NE(Screen<MenuScreen>(), nullptr) << "the menu is back";
    auto* shop = ScreensManager::Instance()->GetScreen<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsActive) << "no shop over the menu";
    EXPECT_TRUE(LevelCamera()->activeSelf());
    for (const auto& figure : ShopGameStateEntity::Instance()->Characters()) EXPECT_TRUE(figure->IsDisposed());

    auto* level = manager->GetCurrentLevel<LevelBase>();
    ASSERT_NE(level, nullptr);
    for (const auto& member : Members(level))
        if (member) engine::DestroyImmediate(member->gameObject());
    EnterShop();
    for (const auto& figure : ShopGameStateEntity::Instance()->Characters()) {
        EXPECT_FALSE(figure->IsDisposed());
        EXPECT_EQ(figure->DefaultSkin(), nullptr) << "the previews keep their own default look";
    }
    CloseShop();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
