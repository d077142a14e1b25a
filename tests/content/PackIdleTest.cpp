// The pack's idle cards, hub, offline reward and offer, booted as the executable boots and
// driven by taps: the menu's cards at level 1 with their prices, a purchase that lowers the
// balance, shows the next level and price, plays the crowd's upgrade pose and is saved at the
// pause; the hub and its way back; the offline popup after 200 minutes away paying the capped
// value once; the offer button's popup buying no-ads through the store stand-in.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <fstream>
#include <iterator>
#include <string>

#include "core/time/GameExitManager.h"
#include "economy/chests/room/ChestRoomScreenBase.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/idle/IdleController.h"
#include "economy/idle/IdleControllerPlayerData.h"
#include "economy/idle/IdlePopUp.h"
#include "economy/idle/MonetizationScreens.h"
#include "economy/offers/CommonOfferPopup.h"
#include "economy/offers/OfflineRewardManager.h"
#include "economy/offers/OfflineRewardPopup.h"
#include "economy/progression/IdleProgressionManager.h"
#include "economy/progression/IdleProgressionUi.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/crowd/CrowdController.h"
#include "platform/animation/Animator.h"
#include "platform/device/DeviceClock.h"
#include "services/CommonDateManager.h"
#include "platform/engine/basics/Log.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Text.h"
#include "save/QuorvalenSave.h"
#include "services/ads/AdvertisementManager.h"

using namespace qv;

namespace {

class PackIdleTest : public qvtest::PackLevelFixture {
protected:
    PackIdleTest() : PackLevelFixture("qv_packidle") {}

    void SetUp() override {
        // A fresh install: class-wide saved values of these features as a new process has them
        // (the tests of this binary share one process).
        IdleControllerPlayerData::Levels.clear();
        IdleControllerPlayerData::LastReceivePassiveIncomeTime = engine::DateTime::MinValue();
        IdleProgressionManagerSaveData::ProgressionInfos.emplace();
        IdleProgressionManagerSaveData::PriceMultiplier = 1;
        engine::DeviceClock::SetLocalNow(engine::DateTime(2026, 5, 4, 12, 0, 0, engine::DateTimeKind::Local));
        PackLevelFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([this] { return Screen<MenuScreen>() != nullptr; }));
        Seconds(1.5f); // the menu settles; a popup due at the start would show by now
    }
    void TearDown() override {
        PackLevelFixture::TearDown();
        engine::DeviceClock::UseSystemClock();
    }
    static engine::Transform* Path(engine::Component* under, std::initializer_list<const char*> names) {
        engine::Transform* at = under ? under->transform() : nullptr;
        for (const char* name : names) at = at ? ComponentUtils::FindDeepChild(at, name) : nullptr;
        return at;
    }
    static std::string TextOf(engine::Transform* at) {
        engine::Text* text = at ? at->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text>";
    }
    template <typename P> P* Opened(const std::string& name) {
        auto* popup = dynamic_cast<P*>(ScreensManager::Instance()->GetScreenByName(name));
        return popup && RunUntil([&] { return popup->IsActive; }, 240) ? popup : nullptr;
    }
    static double Main() { return MainMoneyHandler::Instance()->Balance(); }
    // The bytes of a save file as written (its JSON text is stored as it stands).
    std::string ReadSaveFile(const std::string& name) const {
        std::ifstream file(root / "data" / (name + ".quorvsave"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

} // namespace

TEST_F(PackIdleTest, TheMenuCardsAreBoughtWithCoinsAndSaved) {
    engine::LogCapture log(true);
    MenuScreen* menu = Screen<MenuScreen>();
    const struct {
        const char* type;
        const char* header;
        int price;
    } cards[] = {{"Moneys", "Coins", 50}, {"Speed", "Speed", 40}, {"Stealth", "Stealth", 60}, {"Force", "Force", 80}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.type);
        engine::Transform* card = Named(menu, std::string("IdleCard") + c.type);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(TextOf(Named(card->GetComponent<engine::RectTransform>(), "Header")), c.header);
        EXPECT_EQ(TextOf(Named(card->GetComponent<engine::RectTransform>(), "Level")), "Level 1");
        EXPECT_EQ(TextOf(Path(card->GetComponent<engine::RectTransform>(), {"Coins", "Price"})), std::to_string(c.price));
    }

    MainMoneyHandler::Instance()->SetResource(100);
    Frames(2);
    engine::Transform* speed = Named(menu, "IdleCardSpeed");
    ASSERT_TRUE(TapOn(speed, 20));
    EXPECT_EQ(Main(), 60);
    EXPECT_EQ(TextOf(Named(speed->GetComponent<engine::RectTransform>(), "Level")), "Level 2");
    EXPECT_EQ(TextOf(Path(speed->GetComponent<engine::RectTransform>(), {"Coins", "Price"})), "60");

    // The crowd's first member plays the speed pose once the taps have paused.
    auto* level = dynamic_cast<LevelBase*>(manager->CurrentLevel());
    ASSERT_NE(level, nullptr);
    CustomCharacter* first = level->GetCrowdController()->CurrentTeam().front().Get();
    ASSERT_NE(first, nullptr);
    engine::Animator* animator = first->AnimatorController()->Animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(RunUntil([&] { return animator->GetBool("UpgradeSpeed"); }, 120)) << "the upgrade pose";

    // The pause writes the level.
    engine->NotifyPause(true);
    Frames(2);
    const std::string saved = ReadSaveFile("IdleControllerPlayerData");
    EXPECT_NE(saved.find("\"Speed\":1"), std::string::npos) << saved.substr(saved.find("Levels") == std::string::npos ? 0 : saved.find("Levels"), 120);
    engine->NotifyPause(false);
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Messages(engine::LogLevel::Error).empty() ? "" : log.Messages(engine::LogLevel::Error).front());
}

TEST_F(PackIdleTest, TheHubLeadsToTheCardsAndBackToTheMenu) {
    ASSERT_TRUE(TapOn(Named(Screen<MenuScreen>(), "IdleHubButton"), 20));
    ASSERT_TRUE(RunUntil([this] { return Screen<MonetizationUiScreen>() != nullptr; }, 240));
    Seconds(0.5f);
    ASSERT_TRUE(TapOn(Named(Screen<MonetizationUiScreen>(), "IdleButton"), 20));
    ASSERT_TRUE(RunUntil([this] { return Screen<IdleMainExampleUi>() != nullptr; }, 240));
    Seconds(0.5f);
    EXPECT_EQ(TextOf(Path(Screen<IdleMainExampleUi>(), {"IdleCardForce", "Level"})), "Level 1");
    ASSERT_TRUE(TapOn(Named(Screen<IdleMainExampleUi>(), "CloseButton"), 20));
    ASSERT_TRUE(RunUntil([this] { return Screen<MonetizationUiScreen>() != nullptr; }, 240));
    Seconds(0.5f);

    // The passive-income card's popup: its one card, bought with coins.
    MainMoneyHandler::Instance()->SetResource(100);
    ASSERT_TRUE(TapOn(Named(Screen<MonetizationUiScreen>(), "ProgressionButton"), 20));
    auto* progression = Opened<IdleProgressionPopup>("IdleProgressionPopup");
    ASSERT_NE(progression, nullptr);
    auto* controller = progression->GetComponent<IdleProgressionUiController>();
    ASSERT_EQ(controller->Elements().size(), 1u);
    IdleProgressionUiElement* card = controller->Elements()[0].Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(Named(card, "Value")), "+1/min");
    EXPECT_EQ(TextOf(Path(card, {"Price", "Text"})), "50");
    ASSERT_TRUE(TapOn(card->transform(), 20));
    EXPECT_EQ(Main(), 50);
    EXPECT_EQ(TextOf(Named(card, "Value")), "+2/min");
    EXPECT_EQ(TextOf(Named(card, "Level")), "Level 2");
    ASSERT_TRUE(TapOn(Named(progression, "CloseButton"), 20));
    ASSERT_TRUE(RunUntil([&] { return !progression->IsActive; }, 240));

    ASSERT_TRUE(TapOn(Named(Screen<MonetizationUiScreen>(), "MenuButton"), 20));
    EXPECT_TRUE(RunUntil([this] { return Screen<MenuScreen>() != nullptr; }, 240));
}

// 200 minutes away: the popup shows the capped 120 minutes at a coin a minute, and Collect
// raises the saved balance by exactly that, once.
TEST_F(PackIdleTest, TheOfflinePopupPaysTheCappedMinutesOnce) {
    EXPECT_EQ(ScreensManager::Instance()->GetScreenByName("OfflineRewardPopup")->IsActive, false) << "nothing at a fresh start";
    MainMoneyHandler::Instance()->SetResource(7);
    engine->NotifyPause(true);
    Frames(2);
    engine::DeviceClock::Advance(engine::TimeSpan::FromMinutes(200));
    engine->NotifyPause(false);
    Frames(2);
    ASSERT_TRUE(OfflineRewardManager::HasInstance()) << "started with the game scene";
    EXPECT_NEAR(GameExitManager::Instance()->OfflineTime().TotalMinutes(), 200, 1);
    auto* popup = Opened<OfflineRewardPopup>("OfflineRewardPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(Named(popup, "Reward")), "+120");
    EXPECT_EQ(TextOf(Named(popup, "Time")), "02:00:00 / 02:00:00");
    Seconds(0.5f);
    ASSERT_TRUE(TapOn(Named(popup, "CollectButton"), 20));
    EXPECT_EQ(Main(), 127);
    ASSERT_TRUE(RunUntil([&] { return !popup->IsActive; }, 240));
    EXPECT_EQ(Main(), 127) << "one grant";
    engine->NotifyPause(true);
    Frames(2);
    EXPECT_NE(ReadSaveFile("MainCurrencySaveData").find("127"), std::string::npos);
    engine->NotifyPause(false);
    Frames(2);
    Seconds(2);
    EXPECT_FALSE(popup->IsActive) << "a return after a moment pays nothing";

    // Ten minutes away, collected for a video: twice the shown value.
    engine->NotifyPause(true);
    Frames(2);
    engine::DeviceClock::Advance(engine::TimeSpan::FromMinutes(10));
    engine->NotifyPause(false);
    Frames(2);
    ASSERT_TRUE(RunUntil([&] { return popup->IsActive; }, 240));
    EXPECT_EQ(TextOf(Named(popup, "Reward")), "+10");
    Seconds(0.5f);
    ASSERT_TRUE(TapOn(Named(popup, "CollectByAdButton"), 20));
    EXPECT_TRUE(RunUntil([&] { return Main() == 147; }, 1200)) << Main();
    EXPECT_TRUE(RunUntil([&] { return !popup->IsActive; }, 240));
}

TEST_F(PackIdleTest, TheOfferButtonBuysNoAdsThroughTheStore) {
    ASSERT_FALSE(AdvertisementManager::Instance()->IsAdsDisabled());
    ASSERT_TRUE(TapOn(Named(Screen<MenuScreen>(), "OfferButton"), 20));
    auto* popup = Opened<CommonOfferPopup>("CommonOfferPopup");
    ASSERT_NE(popup, nullptr);
    Seconds(0.5f);
    ASSERT_TRUE(TapOn(Named(popup, "BuyButton"), 20));
    ASSERT_TRUE(RunUntil([] { return AdvertisementManager::Instance()->IsAdsDisabled(); }, 600)) << "the store stand-in sold no_ads";
    EXPECT_TRUE(RunUntil([&] { return !popup->IsActive; }, 240)) << "a purchase closes the offer";
}

// The income popup (Moneys earns nothing an hour in the pack, so the test gives it an amount):
// shown twice, each plain collect pays once.
TEST_F(PackIdleTest, TheIncomePopupHandlesEachClickOnce) {
    auto config = IdleController::Instance()->GameData();
    ASSERT_NE(config, nullptr);
    config->idleCardConfigs[0].startModificator = 10;
    IdleControllerPlayerData::Levels["Moneys"] = 1;
    MainMoneyHandler::Instance()->SetResource(0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        IdleControllerPlayerData::LastReceivePassiveIncomeTime = CommonDateManager::Instance()->Now().Add(engine::TimeSpan::FromHours(-2));
        IdleController::Instance()->CheckIdlePopup();
        auto* popup = Opened<IdlePopUp>("IdlePopUp");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(Named(popup, "Income")), "+ 20");
        Seconds(3.5f); // the plain collect wakes after two seconds and fades in
        ASSERT_TRUE(TapOn(Named(popup, "CollectButton"), 20));
        EXPECT_EQ(Main(), 20.0 * (round + 1));
        ASSERT_TRUE(RunUntil([&] { return !popup->IsActive; }, 240));
    }
}

// The hub's chest room button goes through the room's own entry: off while the keys are too
// few, and with three keys a tap opens the room and spends them.
TEST_F(PackIdleTest, TheHubsChestRoomButtonOpensTheRoomOnlyWithTheKeys) {
    const auto openHub = [this] {
        ASSERT_TRUE(TapOn(Named(Screen<MenuScreen>(), "IdleHubButton"), 20));
        ASSERT_TRUE(RunUntil([this] { return Screen<MonetizationUiScreen>() != nullptr; }, 240));
        Seconds(0.5f);
    };
    const auto room = [] {
        auto* popup = dynamic_cast<ChestRoomScreenBase*>(ScreensManager::Instance()->GetScreenByName("ExampleChestRoomScreen"));
        return popup && popup->IsActive ? popup : nullptr;
    };
    KeysCurrencyHandler::Instance()->SetResource(1);
    openHub();
    engine::Transform* button = Named(Screen<MonetizationUiScreen>(), "ChestRoomButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable) << "one key is too few";
    TapOn(button, 20);
    Seconds(0.5f);
    EXPECT_EQ(room(), nullptr);
    EXPECT_EQ(KeysCurrencyHandler::Instance()->Balance(), 1) << "nothing spent";

    ASSERT_TRUE(TapOn(Named(Screen<MonetizationUiScreen>(), "MenuButton"), 20));
    ASSERT_TRUE(RunUntil([this] { return Screen<MenuScreen>() != nullptr; }, 240));
    Seconds(0.5f);
    KeysCurrencyHandler::Instance()->SetResource(3);
    openHub();
    button = Named(Screen<MonetizationUiScreen>(), "ChestRoomButton");
    ASSERT_TRUE(button->GetComponent<engine::Button>()->interactable);
    ASSERT_TRUE(TapOn(button, 20));
    EXPECT_TRUE(RunUntil([&] { return room() != nullptr; }, 240)) << "the room opens";
    EXPECT_EQ(KeysCurrencyHandler::Instance()->Balance(), 0) << "entering spends the keys";
}
