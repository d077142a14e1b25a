// The pack's game screen and revive screen on the pack's own levels, booted as the executable
// boots them: the HUD shows what the level holds (level number, crowd count, key cards, the
// refusing door's text, the drag hint) and follows it as members join, die and pick cards; the
// revive screen counts down, revives when its button is tapped through the input path and loses
// when the time runs out. Nothing logs a warning or an error on the way.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <string>
#include <vector>

#include "core/content/ComponentUtils.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/common/DamageInfo.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/hazards/DamageTrigger.h"
#include "gameplay/hud/CrowdUiController.h"
#include "gameplay/hud/GameInfoTextUiController.h"
#include "gameplay/hud/GameTutorialUiController.h"
#include "gameplay/hud/KeyCardUiController.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/ReviveScreen.h"
#include "gameplay/triggers/CheckpointTrigger.h"
#include "gameplay/triggers/KeyCardDoorTrigger.h"
#include "gameplay/triggers/PickUpKeyCardTrigger.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "services/ads/AdvertisementImplemantationBase.h"
#include "services/ads/AdvertisementManager.h"

using namespace qv;

namespace {

// The game has no ad network of its own yet: this one has a rewarded video ready and answers
// each show when the test says the video was watched to the end.
class WatchedVideo : public AdvertisementImplemantationBase {
public:
    bool IsVideoReady() const override { return true; }
    void ShowVideo(std::function<void(bool)> callback, const std::string& placement) override {
        ++shows;
        lastPlacement = placement;
        pending = std::move(callback);
    }
    void Finish(bool rewarded) {
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(rewarded);
    }
    int shows = 0;
    std::string lastPlacement;
    std::function<void(bool)> pending;
};

class PackScreensTest : public qvtest::PackLevelFixture {
protected:
    PackScreensTest() : PackLevelFixture("qv_packscreens") {}

    GameScreen* Game() const { return Screen<GameScreen>(); }
    template <typename T> T* Part() const {
        GameScreen* screen = Game();
        const auto parts = screen ? screen->GetComponentsInChildren<T>(true) : std::vector<T*>{};
        return parts.empty() ? nullptr : parts.front();
    }
    std::string TextOf(const std::string& object) const {
        CanvasVisualBase* screen = ScreensManager::Instance()->CurrentScreen.Value().Get();
        engine::Transform* found = screen ? ComponentUtils::FindDeepChild(screen->transform(), object) : nullptr;
        engine::Text* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text " + object + ">";
    }
    std::string CrowdCount() const {
        CrowdUiController* crowd = Part<CrowdUiController>();
        return crowd && crowd->_crowdCountText ? crowd->_crowdCountText->text : "<no count>";
    }
};

TEST_F(PackScreensTest, TheHudShowsTheLevelNumberTheCrowdAndTheHintAndFollowsMembersJoiningAndDying) {
    engine::LogCapture log(true);
    LevelBase* level = Play("docks_arrival");
    ASSERT_NE(level, nullptr);
    CrowdController* crowd = level->GetCrowdController();
    ASSERT_NE(crowd, nullptr);
    ASSERT_GT(crowd->MembersCount(), 1);
    // The number of the level the player is on: one past the levels completed.
    EXPECT_EQ(TextOf("LevelNumber"), "Level " + std::to_string(CommonStatisticsManagerData::CompletedLevelsCount.Value() + 1));
    EXPECT_EQ(CrowdCount(), std::to_string(crowd->MembersCount()));
    GameTutorialUiController* hint = Part<GameTutorialUiController>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->_tutorialObjectRoot);
    EXPECT_TRUE(hint->_tutorialObjectRoot->activeSelf()) << "a level started from the menu shows the drag hint";

    // A neutral taken in by the recruit zone riding on the lead point.
    const std::vector<CharacterBase*> neutrals = level->Team(CharacterTeam::None);
    ASSERT_FALSE(neutrals.empty());
    const int before = crowd->MembersCount();
    crowd->GetCrowdMoveController()->transform()->SetPosition(neutrals.front()->RootTransform()->position());
    ASSERT_TRUE(RunUntil([&] { return crowd->MembersCount() > before; }, 120)) << "the neutral joins";
    EXPECT_EQ(CrowdCount(), std::to_string(crowd->MembersCount()));

    // A member killed.
    const int joined = crowd->MembersCount();
    Members(level).back()->GetHealthComponent()->Kill(DamageInfo{});
    ASSERT_TRUE(RunUntil([&] { return crowd->MembersCount() < joined; }, 60));
    EXPECT_EQ(CrowdCount(), std::to_string(crowd->MembersCount()));

    // The first release of the finger on the touch area fades the hint out.
    auto* group = hint->_tutorialObjectRoot->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(Tap("TouchArea"));
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackScreensTest, KeyCardsShowPickedAgainstPresentAndARefusingDoorShowsItsTextOnce) {
    engine::LogCapture log(true);
    // Another level first: the card elements are made on the first level that needs them.
    ASSERT_NE(Play("docks_arrival"), nullptr);
    LevelBase* level = Play("docks_warehouse");
    ASSERT_NE(level, nullptr);
    KeyCardUiController* cards = Part<KeyCardUiController>();
    ASSERT_NE(cards, nullptr);
    KeyCardUiElement* red = cards->Element(KeyCardType::Red);
    ASSERT_NE(red, nullptr) << "the level's red card is shown";
    EXPECT_TRUE(red->gameObject()->activeInHierarchy());
    ASSERT_TRUE(red->_cardCountText);
    EXPECT_EQ(red->_cardCountText->text, "0/1");
    ASSERT_TRUE(red->CurrentInfo().CardSprite);
    EXPECT_EQ(red->_cardImage->sprite, red->CurrentInfo().CardSprite) << "the red card's picture";
    for (KeyCardType other : {KeyCardType::Green, KeyCardType::Blue})
        EXPECT_FALSE(cards->Element(other) && cards->Element(other)->gameObject()->activeInHierarchy());

    // At the door without the card: the text, once, and the card shakes to its end.
    KeyCardDoorTrigger* door = Find<KeyCardDoorTrigger>(level);
    ASSERT_NE(door, nullptr);
    GameInfoTextUiController* info = Part<GameInfoTextUiController>();
    ASSERT_NE(info, nullptr);
    const std::vector<engine::Ref<CharacterBase>> members = Members(level);
    level->GetCrowdController()->GetCrowdMoveController()->transform()->SetPosition(door->transform()->position());
    Put(members.front().Get(), door->transform()->position());
    ASSERT_TRUE(RunUntil([&] { return info->IsPlaying(); }, 60)) << "the door refuses";
    EXPECT_EQ(info->_infoText->text, "Find the key card first");
    EXPECT_TRUE(red->IsShaking());
    ASSERT_TRUE(RunUntil([&] { return !info->IsPlaying(); }, 300)) << "the panel hides after its time";
    EXPECT_FALSE(red->IsShaking()) << "the shake animation reported its end";

    // The card picked: "1/1", and the door lets the crowd through.
    PickUpKeyCardTrigger* pickup = Find<PickUpKeyCardTrigger>(level);
    ASSERT_NE(pickup, nullptr);
    level->GetCrowdController()->GetCrowdMoveController()->transform()->SetPosition(pickup->transform()->position());
    for (const auto& member : members) Put(member.Get(), pickup->transform()->position());
    ASSERT_TRUE(RunUntil([&] { return red->_cardCountText->text == "1/1"; }, 120));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackScreensTest, LeavingTheLevelWhileTheCountBouncesOrWhenTheCrowdDiesInATrapLeavesTheHudWorking) {
    engine::LogCapture log(true);
    for (int ticks : {0, 3}) {
        SCOPED_TRACE(ticks);
        LevelBase* level = Play("docks_arrival");
        ASSERT_NE(level, nullptr);
        Members(level).back()->GetHealthComponent()->Kill(DamageInfo{});
        for (int i = 0; i < ticks; ++i) engine->Tick();
        manager->RestartLevel("game_screen");
        ASSERT_TRUE(RunUntil([&] { return !manager->IsCreatingLevel() && Screen<MenuScreen>() != nullptr; }));
    }
    // Every member dies inside the laser gate's trigger callback: the count reads 0 and the
    // level is lost.
    LevelBase* level = Play("vault_core");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(CrowdCount(), std::to_string(level->GetCrowdController()->MembersCount()));
    DamageTrigger* gate = nullptr;
    for (DamageTrigger* trap : level->GetComponentsInChildren<DamageTrigger>(false))
        if (trap->gameObject()->GetName() == "LaserGate") gate = trap;
    ASSERT_NE(gate, nullptr);
    CrowdUiController* count = Part<CrowdUiController>();
    ASSERT_NE(count, nullptr);
    level->GetCrowdController()->GetCrowdMoveController()->transform()->SetPosition(gate->transform()->position());
    for (const auto& member : Members(level)) Put(member.Get(), gate->transform()->position());
    ASSERT_TRUE(RunUntil([&] { return Screen<FinishLoseScreen>() != nullptr; }, 600));
    EXPECT_EQ(count->_crowdCountText->text, "0");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackScreensTest, TheReviveScreenCountsDownAndItsButtonTappedRevivesTheCrowdAtTheCheckpoint) {
    engine::LogCapture log(true);
    LevelBase* level = nullptr;
    std::vector<engine::Ref<CharacterBase>> members;
    ReviveScreen* revive = DieAfterTheCheckpoint(level, members);
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(TextOf("Title"), "Keep going?");
    EXPECT_EQ(TextOf("Timer"), "5");
    EXPECT_TRUE(revive->IsCountdownRunning());
    Seconds(1.2f);
    EXPECT_EQ(TextOf("Timer"), "4");

    auto video = std::make_shared<WatchedVideo>();
    AdvertisementManager::Instance()->SetImplementation(video);
    ASSERT_TRUE(Tap("ReviveButton"));
    EXPECT_EQ(video->shows, 1);
    EXPECT_EQ(video->lastPlacement, "revive_screen");
    EXPECT_FALSE(revive->IsCountdownRunning()) << "the countdown waits for the video";
    // A second tap while the video plays reaches nothing: the ad blocks the screens.
    ASSERT_TRUE(Tap("ReviveButton"));
    EXPECT_EQ(video->shows, 1);
    Seconds(6);
    EXPECT_NE(Screen<ReviveScreen>(), nullptr) << "no time runs out while the video plays";
    video->Finish(true);
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 120)) << "the watched video revives";
    EXPECT_EQ(level->CurrentState(), CommonLevelState::Started);
    EXPECT_EQ(level->GetCrowdController()->MembersCount(), static_cast<int>(members.size()))
        << "the crowd as it was at the checkpoint";
    EXPECT_EQ(CrowdCount(), std::to_string(members.size()));
    GameTutorialUiController* hint = Part<GameTutorialUiController>();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->_tutorialObjectRoot->activeSelf()) << "no drag hint after a revive";
    Seconds(6);
    EXPECT_EQ(level->CurrentState(), CommonLevelState::Started) << "the countdown of the answered show stays quiet";
    AdvertisementManager::Instance()->SetImplementation(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackScreensTest, TheReviveCountdownRunningOutLosesTheLevelAndTheLevelGoneMeanwhileIsLeftAlone) {
    engine::LogCapture log(true);
    // The stand-by network: no video is ever ready.
    AdvertisementManager::Instance()->SetImplementation(nullptr);
    {
        LevelBase* level = nullptr;
        std::vector<engine::Ref<CharacterBase>> members;
        ReviveScreen* revive = DieAfterTheCheckpoint(level, members);
        ASSERT_NE(revive, nullptr);
        const engine::Ref<LevelBase> lost(level);
        // No video is ready: the tap changes nothing and the countdown goes on.
        ASSERT_TRUE(Tap("ReviveButton"));
        EXPECT_TRUE(revive->IsCountdownRunning());
        // A loss past a checkpoint builds the level again and goes back to the menu.
        ASSERT_TRUE(RunUntil([&] { return !lost && !manager->IsCreatingLevel() && Screen<MenuScreen>() != nullptr; }, 600));
    }
    {
        // The level left for the menu while the countdown runs: the countdown's answer finds no level.
        LevelBase* level = nullptr;
        std::vector<engine::Ref<CharacterBase>> members;
        ASSERT_NE(DieAfterTheCheckpoint(level, members), nullptr);
        const engine::Ref<LevelBase> left(level);
        manager->RestartLevel("revive_screen");
        ASSERT_TRUE(RunUntil([&] { return !left && !manager->IsCreatingLevel() && Screen<MenuScreen>() != nullptr; }));
        const engine::Ref<CommonLevel> rebuilt(manager->CurrentLevel());
        Seconds(6);
        EXPECT_EQ(manager->CurrentLevel(), rebuilt.Get());
        EXPECT_NE(Screen<MenuScreen>(), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
