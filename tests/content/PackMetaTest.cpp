// The pack's meta features, booted as the executable boots and driven by taps where a player
// meets them: the characteristics popup from the menu (a contribution, its preview, putting the
// gear on and off), the wheel from the menu (a spin whose coins land in the saved balance), the
// fever gauge of the HUD (filled by recruits, started by its button, counting down, ending) and
// the experience bar of the win screen (rising with each finished level and levelling up).
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <string>

#include "core/content/ComponentUtils.h"
#include "economy/characteristics/PlayerCharacteristicsManager.h"
#include "economy/characteristics/PlayerCharacteristicsPopup.h"
#include "economy/characteristics/PlayerCharacteristicsUiElement.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/experience/CommonProgressionController.h"
#include "economy/experience/CommonProgressionUiController.h"
#include "economy/experience/PlayerExperienceWinUiElement.h"
#include "economy/fever/FeverModeHudController.h"
#include "economy/fever/FeverModeInfo.h"
#include "economy/fever/FeverModeSettingsSaveData.h"
#include "economy/wheel/CoinWheel.h"
#include "platform/ui/events/EventSystem.h"
#include "ui/input/CustomPointerInputModule.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/engine/basics/Log.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"

using namespace qv;

namespace {

// The tests start on the settled menu that PackMenuFixture leaves, find controls by object name
// and press them with real taps, then compare what the widgets draw with what the managers behind
// them hold. The helpers answer a missing object with a value the assertions reject (false, null
// or -1), so a renamed object fails the test and does not crash it there. Waiting is done by
// ticking the engine, so the number of frames a tap runs is part of some expected values.
class PackMetaTest : public qvtest::PackMenuFixture {
protected:
    PackMetaTest() : PackMenuFixture("qv_packmeta") {}

    // The fill of the named image, or -1 when the object or its image is missing. Zero would not
    // do as the missing value, because an empty bar is a valid result that the fever test expects.
    static float Fill(engine::Component* under, const std::string& name) {
        engine::Transform* found = Named(under, name);
        engine::Image* image = found ? found->GetComponent<engine::Image>() : nullptr;
        return image ? image->fillAmount : -1.f;
    }
    // With another screen up, Screen gives null, Named passes the null on and TapOn returns false.
    // The 20 frames cover the press and release and give the screen some time to react.
    bool TapMenu(const std::string& name) { return TapOn(Named(Screen<MenuScreen>(), name), 20); }
    // Null when no screen has that name, when it is of another type, or when it does not become
    // active within the limit. Finding the popup is not enough, since the manager can return one
    // that is not shown.
    template <typename P> P* OpenedPopup(const std::string& name) {
        auto* popup = dynamic_cast<P*>(ScreensManager::Instance()->GetScreenByName(name));
        return popup && RunUntil([&] { return popup->IsActive; }, 120) ? popup : nullptr;
    }
    // The crowd's lead point moved onto each neutral of the level in turn until `count` joined.
    int Recruit(LevelBase* level, int count) {
        CrowdController* crowd = level->GetCrowdController();
        int joined = 0;
        for (CharacterBase* neutral : level->Team(CharacterTeam::None)) {
            if (joined == count) break;
            // Progress is measured by the growth of the crowd, not by neutrals visited: one that
            // does not join within the limit adds nothing and the next is tried. The result can
            // therefore be below `count`, which is why callers assert it.
            const int before = crowd->MembersCount();
            crowd->GetCrowdMoveController()->transform()->SetPosition(neutral->RootTransform()->position());
            if (RunUntil([&] { return crowd->MembersCount() > before; }, 120)) joined += crowd->MembersCount() - before;
        }
        return joined;
    }
    // Passed as the failure message of the error counts, so that a failing run shows the text of
    // an error and not just how many there were.
    static std::string FirstError(const engine::LogCapture& log) {
        const auto errors = log.Messages(engine::LogLevel::Error);
        return errors.empty() ? "" : errors.front();
    }
};

} // namespace

// Follows one popup through rest, preview, gear on, gear off and a close with the preview still
// open. The steps build on each other: the gear is put on while the preview is up, and the last
// preview starts from bare defaults.
TEST_F(PackMetaTest, TheStatsButtonShowsEachContributionAndPreviewsAndPutsOnTheGear) {
    engine::LogCapture log(true);
    ASSERT_TRUE(TapMenu("StatsButton"));
    auto* popup = OpenedPopup<PlayerCharacteristicsPopup>("PlayerCharacteristicsPopup");
    ASSERT_NE(popup, nullptr) << "the stats button opens the popup";
    auto* controller = popup->GetComponent<PlayerCharacteristicsUiController>();
    ASSERT_NE(controller, nullptr);
    struct Stat {
        PlayerCharacteristicsType type;
        const char* name;
        float base, gear; // of a maximum of 10
    };
    // These repeat the pack's own defaults and gear. Health has a negative gear value on purpose:
    // it is the case that takes the loss branch below.
    const Stat stats[] = {{PlayerCharacteristicsType::Speed, "Speed", 3, 2.5f},
                          {PlayerCharacteristicsType::Damage, "Damage", 4, 3},
                          {PlayerCharacteristicsType::Health, "Health", 6, -2}};
    for (const Stat& s : stats) {
        PlayerCharacteristicsUiElement* view = controller->View(s.type);
        ASSERT_NE(view, nullptr) << s.name;
        EXPECT_EQ(view->transform()->parent(), Named(popup, "List"));
        EXPECT_EQ(TextIn(view, "Name"), s.name);
        EXPECT_TRUE(view->gameObject()->activeSelf());
        // With nothing previewed the three bars coincide, at 0.3 for Speed, so neither a gain nor
        // a loss stands out.
        for (const char* bar : {"Current", "Gain", "Loss"}) EXPECT_NEAR(Fill(view, bar), s.base / 10, 1e-4f) << s.name << " " << bar;
    }

    // The preview: a gain bar past the current one, a loss bar behind a shorter one.
    ASSERT_TRUE(TapOn(Named(popup, "PreviewButton"), 20));
    EXPECT_EQ(TextIn(Named(popup, "PreviewButton")->GetComponent<engine::RectTransform>(), "Label"), "Stop trying");
    for (const Stat& s : stats) {
        PlayerCharacteristicsUiElement* view = controller->View(s.type);
        // Speed gives (3 + 2.5) / 10 = 0.55: Current stays at 0.3 and Gain reaches 0.55. Health
        // gives (6 - 2) / 10 = 0.4: Current shrinks to 0.4 and Loss stays at 0.6, so the
        // difference is what shows in both cases.
        const float after = (s.base + s.gear) / 10;
        if (s.gear > 0) {
            EXPECT_NEAR(Fill(view, "Current"), s.base / 10, 1e-4f) << s.name;
            EXPECT_NEAR(Fill(view, "Gain"), after, 1e-4f) << s.name;
        } else {
            EXPECT_NEAR(Fill(view, "Current"), after, 1e-4f) << s.name;
            EXPECT_NEAR(Fill(view, "Loss"), s.base / 10, 1e-4f) << s.name;
        }
    }
    // From here to the end of the test this name hides the fixture's `manager`, which is the
    // LevelsManager.
    auto* manager = PlayerCharacteristicsManager::Instance();
    EXPECT_FLOAT_EQ(manager->ValueForType(PlayerCharacteristicsType::Speed), 3) << "a preview changes nothing";

    // Put on: the contributions count, the preview is gone; taken off: back to the defaults.
    ASSERT_TRUE(TapOn(Named(popup, "EquipButton"), 20));
    for (const Stat& s : stats) {
        // The totals become 5.5, 7 and 4, and the three bars meet again at 0.55, 0.7 and 0.4. Bars
        // still apart would mean the preview outlived the tap.
        EXPECT_FLOAT_EQ(manager->ValueForType(s.type), s.base + s.gear) << s.name;
        for (const char* bar : {"Current", "Gain", "Loss"})
            EXPECT_NEAR(Fill(controller->View(s.type), bar), (s.base + s.gear) / 10, 1e-4f) << s.name << " " << bar;
    }
    EXPECT_EQ(TextIn(Named(popup, "EquipButton")->GetComponent<engine::RectTransform>(), "Label"), "Take it off");
    ASSERT_TRUE(TapOn(Named(popup, "EquipButton"), 20));
    for (const Stat& s : stats) EXPECT_FLOAT_EQ(manager->ValueForType(s.type), s.base) << s.name;
    // The total alone could be right by chance, so the gear's own contribution is read by its key
    // too.
    EXPECT_FLOAT_EQ(manager->Characteristic(PlayerCharacteristicsType::Speed)->GetValueForKey("Gear"), 0);

    // A preview left open is taken back when the popup closes.
    ASSERT_TRUE(TapOn(Named(popup, "PreviewButton"), 20));
    ASSERT_TRUE(TapOn(Named(popup, "CloseButton"), 20));
    // Closing takes some frames, so the offsets are read once the popup has gone inactive.
    ASSERT_TRUE(RunUntil([&] { return !popup->IsActive; }, 120));
    for (auto* info : manager->PlayerCharacteristics()) EXPECT_FLOAT_EQ(info->ValueOffset(), 0);
    ASSERT_TRUE(TapMenu("StatsButton"));
    ASSERT_NE(OpenedPopup<PlayerCharacteristicsPopup>("PlayerCharacteristicsPopup"), nullptr);
    // This is the second show of the same popup; views added on each show would make six children
    // here.
    EXPECT_EQ(Named(popup, "List")->childCount(), 3) << "the views are made once";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstError(log);
}

// The screens take presses through the game's own input module: a tap on the menu opens the
// wheel and raises the module's release notice once.
TEST_F(PackMetaTest, TheScreensTakePressesThroughTheGamesInputModule) {
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    EXPECT_NE(dynamic_cast<CustomPointerInputModule*>(events->currentInputModule()), nullptr);
    int releases = 0;
    const auto token = CustomPointerInputModule::OnMouseRelease.Subscribe([&] { ++releases; });
    ASSERT_TRUE(TapMenu("WheelButton"));
    // Unsubscribing before the wait for the popup limits the count to the frames of the tap
    // itself.
    CustomPointerInputModule::OnMouseRelease.Unsubscribe(token);
    EXPECT_NE(OpenedPopup<CoinWheelPopup>("CoinWheelPopup"), nullptr);
    EXPECT_EQ(releases, 1);
}

// Follows the prize from the stop event to the slice, the pointer, the balance, the text and
// finally a second boot. Amounts are compared with the balance read at the start, so the slice the
// wheel picks does not matter.
TEST_F(PackMetaTest, TheWheelSpinsOnATapAndItsCoinsLandInTheSavedBalance) {
    engine::LogCapture log(true);
    const double before = MainMoneyHandler::Instance()->Balance();
    ASSERT_TRUE(TapMenu("WheelButton"));
    auto* popup = OpenedPopup<CoinWheelPopup>("CoinWheelPopup");
    ASSERT_NE(popup, nullptr) << "the wheel button opens the wheel";
    CoinWheel* wheel = popup->Wheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->WheelSlices.size(), 8u);
    EXPECT_EQ(TextIn(popup, "Prize"), "") << "no prize line before a spin (not the bare format)";
    // Zero is a valid slice index, so -1 marks a wheel that has not stopped yet; the wait below
    // relies on it.
    int stopped = -1, paid = 0;
    wheel->OnStopped.Subscribe([&](int index, int coins) {
        stopped = index;
        paid = coins;
    });

    // A short tap, so that the next checks look at the wheel while it is still turning.
    ASSERT_TRUE(TapOn(Named(popup, "SpinButton"), 6));
    EXPECT_TRUE(wheel->IsSpinning());
    auto* spin = Named(popup, "SpinButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(spin->interactable) << "no second spin while it turns";
    ASSERT_TRUE(RunUntil([&] { return stopped >= 0; }, 1200)) << "the wheel stops";
    EXPECT_GT(paid, 0);
    EXPECT_EQ(paid, wheel->WheelSlices[static_cast<std::size_t>(stopped)]->Coins());
    EXPECT_EQ(wheel->CurrentSliceIndex, stopped);
    // The angle has to match the index: slice 0 rests at 0, slice 3 at three times SliceAngle.
    EXPECT_NEAR(wheel->WheelAngle(), wheel->SliceAngle * stopped, 1e-3f) << "the slice that pays is under the pointer";
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), before + paid);
    EXPECT_EQ(TextIn(popup, "Prize"), "You won " + std::to_string(paid) + " coins");
    EXPECT_TRUE(spin->interactable);
    // Shown again, the popup starts without the last visit's prize.
    ASSERT_TRUE(TapOn(Named(popup, "CloseButton"), 6));
    ASSERT_TRUE(RunUntil([&] { return !popup->IsActive && Screen<MenuScreen>() != nullptr; }, 240));
    Seconds(0.5f);
    ASSERT_TRUE(TapMenu("WheelButton"));
    // It has to be the same popup object, otherwise the empty prize line would only prove that a
    // new one starts blank.
    ASSERT_EQ(OpenedPopup<CoinWheelPopup>("CoinWheelPopup"), popup);
    EXPECT_EQ(TextIn(popup, "Prize"), "");

    // Another launch on the same data folder finds the coins.
    const double won = MainMoneyHandler::Instance()->Balance();
    // After this second boot the entry point and the money handler are fetched again through
    // Instance(); pointers taken before it are not used any more.
    StartAsTheExecutable();
    ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), won);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstError(log);
}

// Takes the fever through a whole cycle: empty, partly filled, ready, active, and empty again with
// one activation fewer. The number of activations is read at the start rather than fixed, and must
// be above zero for the button to have anything to spend.
TEST_F(PackMetaTest, RecruitsFillTheFeverWhoseButtonStartsItsCountdown) {
    engine::LogCapture log(true);
    LevelBase* level = Play("docks_arrival");
    ASSERT_NE(level, nullptr);
    GameScreen* game = Screen<GameScreen>();
    auto parts = game->GetComponentsInChildren<FeverModeHudController>(true);
    ASSERT_EQ(parts.size(), 1u);
    FeverModeHudController* hud = parts.front();
    ASSERT_TRUE(hud->Info());
    const int left = hud->Info()->ActivationCountLeft();
    ASSERT_GT(left, 0);
    EXPECT_NEAR(Fill(hud, "Fill"), 0, 1e-4f);
    EXPECT_FALSE(Named(hud, "Ready")->gameObject()->activeSelf());
    EXPECT_FALSE(Named(hud, "Empty")->gameObject()->activeSelf()) << "fevers are left";

    // Each recruit fills more than half of it; the gauge drains slowly between them.
    ASSERT_EQ(Recruit(level, 1), 1);
    EXPECT_GT(Fill(hud, "Fill"), 0.5f);
    EXPECT_FALSE(hud->Info()->AllowActivation());
    // Two fills of more than half would pass 1 together, yet the gauge is expected to read 1, so
    // it is capped when full.
    ASSERT_EQ(Recruit(level, 1), 1);
    ASSERT_TRUE(hud->Info()->AllowActivation()) << "full";
    EXPECT_NEAR(Fill(hud, "Fill"), 1, 1e-4f);
    ASSERT_TRUE(Named(hud, "Ready")->gameObject()->activeInHierarchy()) << "the ready button shows";

    // The button starts the fever: its seconds count down, and when they run out it ends.
    ASSERT_TRUE(TapOn(Named(hud, "Ready"), 4));
    ASSERT_TRUE(hud->Info()->IsActive());
    EXPECT_EQ(hud->Info()->ActivationCountLeft(), left - 1);
    EXPECT_FALSE(Named(hud, "Ready")->gameObject()->activeSelf());
    EXPECT_TRUE(Named(hud, "Active")->gameObject()->activeInHierarchy());
    Seconds(1);
    const std::string shown = TextIn(hud, "Seconds");
    // Of the 6 seconds, 1 was ticked by Seconds and 4 frames by the tap that started the fever,
    // which leaves about 4.93. The tolerance of 0.05 is three frames, so changing the frame count
    // of that tap means changing this sum.
    EXPECT_NEAR(std::stof(shown), 6 - 1 - 4.f / 60, 0.05f) << shown;
    // Together with the second above this makes 6.2, just past the end of the fever. The Active
    // object is checked only after a further half second.
    Seconds(5.2f);
    EXPECT_FALSE(hud->Info()->IsActive());
    EXPECT_NEAR(Fill(hud, "Fill"), 0, 1e-4f) << "the gauge starts again empty";
    Seconds(0.5f);
    EXPECT_FALSE(Named(hud, "Active")->gameObject()->activeSelf()) << "hidden after its hide animation";
    // Despite its name, the saved entry holds the activations left, not those used.
    EXPECT_EQ(FeverModeSettingsSaveData::ActivationCount["HudFever"], left - 1) << "the spent fever is saved";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstError(log);
}

// Plays three counted wins in a row and checks at each that the bar starts at the old experience,
// animates to the new one and agrees with the controller's level. Each round has to end on a
// settled menu, because the next begins with a tap there.
TEST_F(PackMetaTest, EachWinRaisesTheExperienceBarWhichLevelsUp) {
    engine::LogCapture log(true);
    auto* winScreen = ScreensManager::Instance()->GetScreen<FinishWinScreen>();
    ASSERT_NE(winScreen, nullptr);
    auto elements = winScreen->GetComponentsInChildren<PlayerExperienceWinUiElement>(true);
    ASSERT_EQ(elements.size(), 1u);
    PlayerExperienceWinUiElement* experience = elements.front();
    CommonProgressionUiController* bar = experience->_bar.Get();
    ASSERT_NE(bar, nullptr);

    // -1 stands for no win yet, so the level reached by the first win is not taken for a rise.
    int lastLevel = -1;
    bool levelledUp = false;
    for (int win = 0; win < 3; ++win) {
        const int finished = CommonStatisticsManagerData::FullCompletedLevelsCount();
        // A level won as the game plays it (from the menu, counted).
        ASSERT_TRUE(TapOn(Named(Screen<MenuScreen>(), "StartButton"), 20));
        // The level is started by the menu's button because Play builds it as a replay, which
        // moves no counters, and the completed count below has to grow by one.
        ASSERT_TRUE(RunUntil([&] { return Screen<GameScreen>() != nullptr; }));
        manager->CurrentLevel()->FinishLevel(true);
        ASSERT_TRUE(RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; }, 600)) << "win " << win;
        ASSERT_EQ(CommonStatisticsManagerData::FullCompletedLevelsCount(), finished + 1);
        ASSERT_TRUE(experience->Controller());
        const float expected = experience->ExperienceFor(finished + 1);
        EXPECT_NEAR(bar->CurrentValue(), experience->ExperienceFor(finished), 1e-3f) << "the bar starts from before the win";
        // The controller takes the new value at once while the bar is still on its way. The short
        // limit keeps the check of IsAnimating after it within the animation.
        ASSERT_TRUE(RunUntil([&] { return experience->Controller()->CurrentValue() == expected; }, 5)) << "the win's experience";
        EXPECT_TRUE(bar->IsAnimating());
        ASSERT_TRUE(RunUntil([&] { return !bar->IsAnimating(); }, 300));
        EXPECT_NEAR(bar->CurrentValue(), expected, 1e-3f) << "and fills to the new value";
        const int level = experience->Controller()->CurrentLevel();
        EXPECT_NEAR(Fill(bar, "Front"), experience->Controller()->RatioForValue(expected), 1e-3f);
        // Levels count from zero inside and from one on screen: CurrentLevel 0 reads "Level 1".
        // The points line sets the experience against the value needed for the next level, both
        // cut to whole numbers.
        EXPECT_EQ(TextIn(bar, "Level"), "Level " + std::to_string(level + 1));
        EXPECT_EQ(TextIn(bar, "Points"), std::to_string(static_cast<int>(expected)) + "/" +
                                             std::to_string(static_cast<int>(experience->Controller()->ValueForLevel(level + 1))));
        // Compared before lastLevel is overwritten. Levels of 0, 0 and 1 after the three wins
        // would set it in the last round, and it stays set from then on.
        levelledUp = levelledUp || (lastLevel >= 0 && level > lastLevel);
        lastLevel = level;
        ASSERT_TRUE(TapOn(Named(winScreen, "NextButton"), 20));
        // The menu alone is not enough: the next level must also have finished building before the
        // start button is tapped again.
        ASSERT_TRUE(RunUntil([&] { return Screen<MenuScreen>() != nullptr && !manager->IsCreatingLevel(); }, 1200));
        Seconds(0.5f);
    }
    EXPECT_TRUE(levelledUp) << "three wins pass a level";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstError(log);
}
