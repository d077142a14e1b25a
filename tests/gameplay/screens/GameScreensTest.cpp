// The game's own screens over the game's content pack (its universal screen with the "Main"
// panel), each screen laid out in code as content lays it out: the win screen's reward, its
// multiplied-reward cadence and the road to the next level, the revive countdown and its video,
// the lose screen's restart, the menu and its settings popup.
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <functional>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "core/time/LocalStatisticsSaveData.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/skins/DefaultSkinReward.h"
#include "gameplay/CrowdLevelBuilder.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/screens/BloodSettingsExt.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameSettings.h"
#include "gameplay/screens/MenuScreen.h"
#include "gameplay/screens/ReviveScreen.h"
#include "levels/LevelsFixture.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "services/analytics/AnalyticsManager.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "services/ads/AdvertisementManager.h"
#include "gameplay/GameContentFixture.h"
#include "ui/ContentPack.h"
#include "ui/controls/ScreenControlElementBase.h"
#include "ui/screens/CommonUniversalScreen.h"
#include "ui/screens/ScreensManager.h"
#include "support/ScriptedAdvertisement.h"

using namespace qv;

namespace {

using qvtest::ScriptedAdvertisement;

// A progress skin requiring 100 percent, with the gathered progress set by the test (the family
// keeps no progress yet).
class TestSkinReward : public DefaultSkinReward {
public:
    // Written by the test between two shows and measured against the 100 that the constructor asks
    // for.
    int gathered = 0;
    TestSkinReward() { _skinGetInfos = {{SkinGetType::PercentProgress, 100}}; }
    // Hands back the test's number for whatever type is asked, so no saved progress can influence
    // the outcome.
    SkinProgressInfo GetSkinProgressInfo(SkinGetType type) const override { return {type, gathered}; }
};

// A shop element that counts its reveals.
class CountingControlElement : public ScreenControlElementBase {
public:
    int reveals = 0;
    // Counts the call and then runs the base version, so the element still behaves as a normal
    // one.
    void TryShow() override {
        ++reveals;
        ScreenControlElementBase::TryShow();
    }
};

// Runs the screens on the game's content pack with three things under the test's control: the
// settings, the advertisement and the level. The Build helpers assemble a screen in code, and the
// tests then press its buttons by invoking onClick.
class GameScreensTest : public qvtest::GameContentFixture {
protected:
    void SetUp() override {
        GameContentFixture::SetUp();
        // A fatal failure in the base SetUp ends just that function, not this one. Without the
        // check, the rest would go on with a fixture that is half built.
        if (HasFatalFailure()) return;
        settings = engine::ScriptableObject::CreateInstance<GameSettings>();
        // These two numbers stand behind the amounts in the tests: 5 finished characters give 5 x
        // 10 = 50, and the video makes that 50 x 5 = 250.
        settings->MainCurrencyPerFinishedCharacter = 10;
        settings->WinRewardMultiplier = 5;
        // The lambda captures this fixture, so it must be removed before the fixture dies;
        // TearDown does so. Other config types get null from it.
        ConfigLookup::SetProvider([this](std::type_index type, const std::string&) -> std::shared_ptr<engine::ScriptableObject> {
            if (type == std::type_index(typeid(GameSettings))) return settings;
            return nullptr;
        });
        // The scripted advertisement records what was asked for and answers a video when the test
        // calls Answer, so the time in between can be examined.
        ads = std::make_shared<ScriptedAdvertisement>();
        AdvertisementManager::Instance()->SetImplementation(ads);
        l = qvtest::CrowdLevel::Build(true);
        // The next level after a win comes from the content's catalogue.
        l.manager->SetLocationsSettings(engine::Resources::Load<CommonLocationsSettings>("Configs/Levels/Locations"));
        l.AddCharacter(CharacterTeam::Player, {0, 0, 0});
        l.Initialize();
        // The saved counter is static and outlives a test. The button's cadence depends on
        // starting from zero, so it is cleared here and again in TearDown.
        LocalStatisticsSaveData::RewardButtonLevelNumber = 0;
    }
    // The base goes first, while the provider still answers, so anything looking up settings
    // during the teardown still gets them.
    void TearDown() override {
        GameContentFixture::TearDown();
        ConfigLookup::SetProvider(nullptr);
        LocalStatisticsSaveData::RewardButtonLevelNumber = 0;
    }

    engine::RectTransform* Child(const std::string& name, engine::Transform* parent) {
        return engine::RectTransform::Create(name, parent);
    }
    engine::Button* ButtonOn(engine::Transform* parent, const std::string& name) {
        auto* go = Child(name, parent)->gameObject();
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }

    // The parts are assigned before Create runs, so Create finds them in place. The order matters
    // to anyone adding a field here.
    FinishWinScreen* BuildWinScreen() {
        auto* root = Child("FinishWinScreen", screens->screensTransform.Get());
        auto* win = root->gameObject()->AddComponent<FinishWinScreen>();
        win->_nextButton = ButtonOn(root, "Next");
        win->_specialRewardButton = ButtonOn(root, "X5");
        // The special button's object is also listed as an object to enable, which ties its
        // visibility to the decision whether the multiplied reward is offered.
        win->_rewardXButton.enabledSceneObjects = {win->_specialRewardButton->gameObject()};
        win->_finishedCharactersCountText = Child("Count", root)->gameObject()->AddComponent<engine::Text>();
        win->_finishedCharactersCurrencyText = Child("Reward", root)->gameObject()->AddComponent<engine::Text>();
        win->_finishedCharactersImage = Child("Coins", root)->gameObject()->AddComponent<engine::Image>();
        win->_skinUiController = Child("Skin", root)->gameObject()->AddComponent<ProgressSkinUiController>();
        win->_delayToHide = 0.5f;
        win->Create();
        return win;
    }
    ReviveScreen* BuildReviveScreen() {
        auto* root = Child("ReviveScreen", screens->screensTransform.Get());
        auto* revive = root->gameObject()->AddComponent<ReviveScreen>();
        revive->_reviveButton = ButtonOn(root, "Revive");
        revive->_skipButton = ButtonOn(root, "Skip");
        revive->_timerText = Child("Timer", root)->gameObject()->AddComponent<engine::Text>();
        // The countdown tests rely on this 5: their expected texts and waiting times are worked
        // out from it.
        revive->_timeToAutoHidePopup = 5;
        revive->Create();
        return revive;
    }
    // Without an argument the reward stays null, which stands for a win that brings no skin
    // progress.
    std::shared_ptr<FinishWinScreenInfo> WinInfo(std::shared_ptr<ISkinReward> reward = nullptr) {
        auto info = std::make_shared<FinishWinScreenInfo>();
        info->_reward = std::move(reward);
        return info;
    }

    std::shared_ptr<GameSettings> settings;
    std::shared_ptr<ScriptedAdvertisement> ads;
    qvtest::CrowdLevel l;
};

// One case of the cadence test: how often the button is due, the wins on which a skin completes,
// and the wins on which the button is expected. Wins are counted from 1.
struct Cadence {
    int frequency;
    std::set<int> completingWins;
    std::set<int> buttonWins;
};

// Test names show the case, not the bytes of the record.
void PrintTo(const Cadence& c, std::ostream* out) {
    *out << "Every" << c.frequency;
    // A case with frequency 3 and skins on wins 2 and 3 prints as "Every3_SkinOn2_SkinOn3".
    for (int w : c.completingWins) *out << "_SkinOn" << w;
}

// Each case gets a fresh fixture, so SetUp clears the saved counter and no case inherits the wins
// of the one before.
class WinCadence : public GameScreensTest, public ::testing::WithParamInterface<Cadence> {};

// Plays nine wins in a row on one screen and collects those that offered the button. A due button
// that has to give way to a completing skin is not lost but moves to the next win, and the count
// goes on from there.
TEST_P(WinCadence, TheMultipliedRewardButtonShowsOnEveryNthWinAndGivesWayToACompletingSkin) {
    const Cadence c = GetParam();
    FinishWinScreen* win = BuildWinScreen();
    auto skin = std::make_shared<TestSkinReward>();
    win->_rewardLevelShowFrequency = c.frequency;
    std::set<int> shown;
    for (int w = 1; w <= 9; ++w) {
        // A completing win is set up with 80 of the required 100, not with 100: the expected sets
        // have the button give way at 80 but not at 0.
        skin->gathered = c.completingWins.count(w) ? 80 : 0;
        screens->ShowScreen<FinishWinScreen>(win, WinInfo(skin));
        Frames(2);
        ASSERT_TRUE(win->IsActive);
        // Compares the real object with the screen's own answer, so the set gathered below
        // describes what the player would see.
        EXPECT_EQ(win->_specialRewardButton->gameObject()->activeSelf(), win->IsRewardButtonShown()) << w;
        if (win->IsRewardButtonShown()) shown.insert(w);
        screens->HideScreen(win);
        Frames(2);
    }
    EXPECT_EQ(shown, c.buttonWins);
}

// With frequency 3 and a skin on win 3, the button moves to 4 and is next due three wins later, on
// 7; 10 would lie past the ninth win. A further skin on win 2 changes nothing, as no button was
// due then. Frequency 1 offers it on every win and 0 on none.
INSTANTIATE_TEST_SUITE_P(Cases, WinCadence,
                         ::testing::Values(Cadence{3, {}, {3, 6, 9}}, Cadence{3, {3}, {4, 7}},
                                           Cadence{3, {2, 3}, {4, 7}}, Cadence{1, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           Cadence{0, {}, {}}));

// Follows the money through the whole collection: nothing changes on the tap, nothing when the
// video succeeds, and the full amount arrives when the first coin lands. The UI is blocked during
// the flight and free again at the end.
TEST_F(GameScreensTest, TheVideoRewardFliesFiveTimesTheRewardThenTheNextLevelComesWhateverTheInterstitialSaid) {
    FinishWinScreen* win = BuildWinScreen();
    // Makes the button due on this very first win.
    win->_rewardLevelShowFrequency = 1;
    l.level->FinishedCharactersCount = 5;
    const double balance = MainMoneyHandler::Instance()->Balance();
    int levelsCreated = 0;
    // Subscribed after the fixture built its level, so that one is not counted.
    l.manager->OnLevelCreated.Subscribe([&](CommonLevel*) { ++levelsCreated; });
    screens->ShowScreen<FinishWinScreen>(win, WinInfo());
    Frames(30);
    EXPECT_EQ(win->_finishedCharactersCountText->text, "x5");
    EXPECT_EQ(win->_finishedCharactersCurrencyText->text, "+50");
    EXPECT_EQ(win->FinishedCharactersReward(), 50);

    win->_specialRewardButton->onClick.Invoke();
    ASSERT_EQ(ads->placements, std::vector<std::string>{"finish_win_screen"});
    EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), balance) << "nothing before the video answers";
    ads->Answer(true);
    EXPECT_TRUE(HasAny(screens->CurrentBlockType(), ScreenBlockType::Default));
    EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), balance) << "the coins have not landed yet";
    double landed = balance;
    // Steps one frame at a time and stops at the first change, with 600 frames as a limit. This
    // catches the first amount added and shows that the 250 come in one piece, not coin by coin.
    for (int frame = 0; frame < 600 && landed == balance; ++frame) {
        Frames(1);
        landed = MainMoneyHandler::Instance()->Balance();
    }
    EXPECT_EQ(landed, balance + 250) << "added when the first coin lands";
    // The reward is already collected, so the plain button must not add another 50.
    win->_nextButton->onClick.Invoke();
    Seconds(5);
    EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), balance + 250) << "one collection per win";
    EXPECT_FALSE(HasAny(screens->CurrentBlockType(), ScreenBlockType::Default));
    EXPECT_GE(levelsCreated, 1) << "the next level was built";
}

TEST_F(GameScreensTest, ARefusedVideoLeavesTheWinScreenAsItWas) {
    FinishWinScreen* win = BuildWinScreen();
    l.level->FinishedCharactersCount = 2;
    const double balance = MainMoneyHandler::Instance()->Balance();
    screens->ShowScreen<FinishWinScreen>(win, WinInfo());
    Frames(30);
    // Turned off after the screen is shown, so readiness has to be asked at the moment of the tap.
    ads->ready = false;
    win->_specialRewardButton->onClick.Invoke();
    Seconds(3);
    EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), balance);
    EXPECT_EQ(screens->CurrentBlockType(), ScreenBlockType::None);
    EXPECT_TRUE(win->IsActive);
    // The refused video must not use up the collection: the plain reward of 2 x 10 = 20 can still
    // be taken.
    win->_nextButton->onClick.Invoke();
    for (int frame = 0; frame < 600 && MainMoneyHandler::Instance()->Balance() == balance; ++frame) Frames(1);
    EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), balance + 20) << "the plain reward is still there";
    Seconds(3); // the flight ends before the test does
}

// The coins fly over the universal screen. When that is gone, the reward has to be paid directly
// and the win still has to lead to the next level, or the player would be stuck.
TEST_F(GameScreensTest, WithoutTheUniversalScreenTheRewardIsAddedAtOnceAndTheWinGoesOn) {
    FinishWinScreen* win = BuildWinScreen();
    l.level->FinishedCharactersCount = 3;
    const double balance = MainMoneyHandler::Instance()->Balance();
    int levelsCreated = 0;
    l.manager->OnLevelCreated.Subscribe([&](CommonLevel*) { ++levelsCreated; });
    screens->ShowScreen<FinishWinScreen>(win, WinInfo());
    Frames(30);
    // Destroyed immediately, so it is already gone when the button is pressed below without a
    // frame in between.
    if (auto* universal = screens->GetUniversalScreen<CommonUniversalScreen>()) engine::DestroyImmediate(universal->gameObject());
    engine::LogCapture capture;
    win->_nextButton->onClick.Invoke();
    // No frame has run since the tap, so the 3 x 10 = 30 were added within the call itself.
    EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), balance + 30);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "there is no universal screen"), 1);
    Seconds(5);
    EXPECT_EQ(screens->CurrentBlockType(), ScreenBlockType::None);
    EXPECT_GE(levelsCreated, 1);
}

TEST_F(GameScreensTest, TheReviveCountdownShowsEverySecondDownToZeroThenDeclines) {
    ReviveScreen* revive = BuildReviveScreen();
    std::vector<bool> answers;
    auto info = std::make_shared<ReviveScreenShowInfo>();
    info->Callback = [&](bool revived) { answers.push_back(revived); };
    screens->ShowScreen<ReviveScreen>(revive, info);
    std::vector<std::string> shown;
    // Seven seconds of frames are enough for the five-second countdown; the loop ends as soon as
    // an answer arrives.
    for (int frame = 0; frame < 7 * 60 && answers.empty(); ++frame) {
        const std::string text = revive->_timerText->text;
        // Notes a text when it differs from the last one, so each number appears once however many
        // frames it stays up.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        Frames(1);
    }
    // The loop stops before reading the text of the frame that answered, so it is added here. The
    // "0" has to appear in that same frame: shown any earlier, it would be listed twice.
    shown.push_back(revive->_timerText->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(answers, std::vector<bool>{false});
    Frames(30);
    EXPECT_FALSE(revive->IsActive);
}

// The countdown runs for 1.5 seconds, stands still for the video, and goes on when the video
// fails. Only the time outside the video counts: 1.5 + 1 = 2.5 seconds leave 3 on the display,
// whereas counting the 3 seconds of waiting would have brought it to 1 earlier.
TEST_F(GameScreensTest, AFailedReviveVideoResumesTheCountdownWhereItStoodAndAWatchedOneRevives) {
    ReviveScreen* revive = BuildReviveScreen();
    std::vector<bool> answers;
    auto info = std::make_shared<ReviveScreenShowInfo>();
    info->Callback = [&](bool revived) { answers.push_back(revived); };
    screens->ShowScreen<ReviveScreen>(revive, info);
    Seconds(1.5f);
    ASSERT_EQ(revive->TimerValue(), 4);
    revive->_reviveButton->onClick.Invoke();
    Seconds(3);
    EXPECT_EQ(revive->TimerValue(), 4) << "paused while the video plays";
    ads->Answer(false);
    Seconds(1);
    EXPECT_EQ(revive->TimerValue(), 3) << "resumed where it stood";
    EXPECT_TRUE(answers.empty());
    // A failed video gives no answer to the callback and leaves the button usable, so the player
    // may try again.
    revive->_reviveButton->onClick.Invoke();
    ads->Answer(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
    revive->_skipButton->onClick.Invoke();
    // Longer than the whole countdown: neither the skip button nor a timer left running may add a
    // second answer.
    Seconds(6);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "one answer per show";
}

TEST_F(GameScreensTest, AVideoAnswerAfterTheShowEndedChangesNothing) {
    ReviveScreen* revive = BuildReviveScreen();
    std::vector<bool> answers;
    auto info = std::make_shared<ReviveScreenShowInfo>();
    info->Callback = [&](bool revived) { answers.push_back(revived); };
    screens->ShowScreen<ReviveScreen>(revive, info);
    Frames(10);
    revive->_reviveButton->onClick.Invoke();
    // The show ends while the video is still open, so its later answer belongs to a show that no
    // longer exists and must not reach the callback.
    screens->HideScreen(revive);
    Frames(10);
    ads->Answer(true);
    EXPECT_TRUE(answers.empty());
    // The frames after the destruction would bring out a timer or callback still holding on to the
    // screen.
    engine::DestroyImmediate(revive->gameObject());
    Frames(10);
}

TEST_F(GameScreensTest, TheMenuRevealsItsShopElementsOnTheFirstShowAfterALevelFinished) {
    auto* root = Child("MenuScreen", screens->screensTransform.Get());
    auto* menu = root->gameObject()->AddComponent<MenuScreen>();
    menu->_startButton = ButtonOn(root, "Start");
    menu->_settingsButton = ButtonOn(root, "Settings");
    auto* element = Child("Shop", root)->gameObject()->AddComponent<CountingControlElement>();
    menu->horizontalShopControlElements = {element};
    menu->Create();
    // A full show and hide, so each call counts as a separate show of the menu.
    auto showMenu = [&] {
        screens->ShowScreen<MenuScreen>(menu);
        Frames(10);
        screens->HideScreen(menu);
        Frames(10);
    };
    showMenu();
    EXPECT_EQ(element->reveals, 0);
    // A lost level counts as finished too; the reveal does not depend on winning.
    l.level->FinishLevel(false);
    Frames(2);
    showMenu();
    EXPECT_EQ(element->reveals, 1) << "a level finished since the last show";
    showMenu();
    EXPECT_EQ(element->reveals, 1) << "once per finished level";

    menu->SetActiveSettingsButton(false);
    EXPECT_FALSE(menu->_settingsButton->gameObject()->activeSelf());
    // The helper left the menu hidden, so it is shown again before its start button is pressed.
    screens->ShowScreen<MenuScreen>(menu);
    Frames(10);
    menu->_startButton->onClick.Invoke();
    EXPECT_TRUE(l.manager->IsLevelStarted().Value()) << "the start button starts the level";
}

// The number of restarts is read from the analytics events, as each restart reports a level_finish
// with the result "restart".
TEST_F(GameScreensTest, TheLoseScreenRestartsTheLevelOncePerShow) {
    auto* root = Child("FinishLoseScreen", screens->screensTransform.Get());
    auto* lose = root->gameObject()->AddComponent<FinishLoseScreen>();
    lose->_nextButton = ButtonOn(root, "Restart");
    lose->Create();
    auto analytics = std::make_shared<levelstest::RecordingAnalytics>();
    AnalyticsManager::Instance()->AddImplementation(analytics);
    screens->ShowScreen<FinishLoseScreen>(lose);
    Frames(10);
    ASSERT_TRUE(lose->IsActive);
    lose->_nextButton->onClick.Invoke();
    // No frame runs between the two taps, so the second arrives before the level can be rebuilt.
    lose->_nextButton->onClick.Invoke();
    Seconds(3);
    int restarts = 0;
    for (const auto& event : analytics->events)
        if (event.name == "level_finish" && event.Text("result") == "restart") ++restarts;
    EXPECT_EQ(restarts, 1) << "a second tap before the rebuild restarts nothing more";
}

TEST_F(GameScreensTest, TheBloodEntryFlipsTheSavedSwitchAndSaysSo) {
    // The switch is static saved data, so it is given a known value before the entry is created.
    LocalStatisticsSaveData::BloodEnabled = true;
    BloodSettingsExt blood;
    std::vector<bool> states;
    blood.OnStateChanged.Subscribe([&](bool state) { states.push_back(state); });
    EXPECT_TRUE(blood.State());
    blood.Action();
    EXPECT_FALSE(LocalStatisticsSaveData::BloodEnabled);
    blood.Action();
    // Each Action reports the state after the flip: on to off gives false, then off to on gives
    // true.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

} // namespace
