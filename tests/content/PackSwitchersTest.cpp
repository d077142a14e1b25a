// The pack's state-driven screen parts, booted as the executable boots and driven by taps: the
// menu's "Go to" panel (two tabs bound to the Menu and Shop game states, exactly one selected, a
// caption switched by the game state) and the finish screens' buttons, shown only while their
// level is finished.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/state/GameStateManager.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/ShopScreen.h"
#include "ui/screens/PopupBase.h"
#include "ui/switchers/MenuPanelButton.h"
#include "ui/switchers/MenuPanelPopupBase.h"

using namespace qv;

namespace {

class PackSwitchersTest : public qvtest::PackMenuFixture {
protected:
    PackSwitchersTest() : PackMenuFixture("qv_packswitchers") {}

    static GameState State() { return GameStateManager::Instance()->GetGameState(); }
    static MenuPanelPopupBase* OpenPanel() {
        for (const auto& shown : ScreensManager::Instance()->ShowedPopups())
            if (auto* panel = dynamic_cast<MenuPanelPopupBase*>(shown.Popup.Get())) return panel;
        return nullptr;
    }
    static bool Shows(engine::Component* under, const std::string& name) {
        engine::Transform* found = Named(under, name);
        return found && found->gameObject()->activeInHierarchy();
    }
    // Which tabs show their selection bar: "" (none), "Home", "Skins" or both.
    static std::string SelectedTabs(MenuPanelPopupBase* panel) {
        std::string selected;
        for (const char* name : {"Home", "Skins"})
            if (Shows(Named(panel, std::string(name) + "Tab"), "Selected")) selected += name;
        return selected;
    }
};

TEST_F(PackSwitchersTest, TheMenusGoToPanelTakesThePlayerToTheSkinShopAndBack) {
    ASSERT_TRUE(Tap("PanelButton"));
    ASSERT_TRUE(RunUntil([] { return OpenPanel() != nullptr; }));
    MenuPanelPopupBase* panel = OpenPanel();
    Seconds(0.5f);
    // Opened on the menu: its tab is the selected one and the caption says so; the shop's
    // caption was warmed up out of sight and is back at its place, hidden.
    EXPECT_EQ(SelectedTabs(panel), "Home");
    EXPECT_TRUE(Shows(panel, "OnMenu"));
    EXPECT_FALSE(Shows(panel, "InShop"));
    engine::Transform* shopCaption = Named(panel, "InShop");
    ASSERT_NE(shopCaption, nullptr);
    EXPECT_LT(std::abs(shopCaption->position().x - Named(panel, "OnMenu")->position().x), 1.f);

    // "Skins": the game goes to the shop, which shows under the panel.
    ASSERT_TRUE(TapOn(Named(panel, "SkinsTab")));
    EXPECT_EQ(State(), GameState::Shop);
    ASSERT_TRUE(RunUntil([this] { return Screen<ShopScreen>() != nullptr; }));
    Seconds(0.5f);
    EXPECT_EQ(SelectedTabs(panel), "Skins");
    EXPECT_TRUE(Shows(panel, "InShop"));
    EXPECT_FALSE(Shows(panel, "OnMenu"));

    // "Home": back to the menu. The return to the menu state clears the tabs, and then the tab
    // that was tapped is selected (its state button acts first): only Home shows selected.
    ASSERT_TRUE(TapOn(Named(panel, "HomeTab")));
    EXPECT_EQ(State(), GameState::Menu);
    ASSERT_TRUE(RunUntil([this] { return Screen<MenuScreen>() != nullptr; }));
    Seconds(0.5f);
    EXPECT_EQ(SelectedTabs(panel), "Home");
    EXPECT_TRUE(Shows(panel, "OnMenu"));
    EXPECT_FALSE(Shows(panel, "InShop"));

    // Close: the panel goes and the menu takes taps again.
    ASSERT_TRUE(TapOn(Named(panel, "CloseButton")));
    ASSERT_TRUE(RunUntil([] { return OpenPanel() == nullptr; }));
    Seconds(0.5f);
    ASSERT_TRUE(Tap("StartButton"));
    EXPECT_TRUE(RunUntil([this] { return Screen<GameScreen>() != nullptr; }));
}

TEST_F(PackSwitchersTest, AFinishScreensButtonsGoOnceItsLevelIsDisposed) {
    struct Case {
        bool win;
        const char* button;
    };
    for (const Case& c : {Case{true, "NextButton"}, Case{false, "RestartButton"}, Case{true, "NextButton"}}) {
        SCOPED_TRACE(c.button);
        LevelBase* level = Play("training_basics");
        ASSERT_NE(level, nullptr);
        EndLevel(level, c.win);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([&] {
            return c.win ? Screen<FinishWinScreen>() != nullptr : Screen<FinishLoseScreen>() != nullptr;
        }, 600));
        Seconds(0.3f);
        qv::CanvasVisualBase* screen = ScreensManager::Instance()->CurrentScreen.Value().Get();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(Shows(screen, c.button)) << "the finished level's button";
        engine::Transform* row = Named(screen, "Row");
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(Named(row, c.button), Named(screen, c.button));
        ASSERT_TRUE(Tap(c.button));
        // Going on disposes the finished level: the row goes with it, and the screen's next show
        // (the third case) brings it back for the level that finished then.
        ASSERT_TRUE(RunUntil([this] { return Screen<MenuScreen>() != nullptr; }));
        EXPECT_FALSE(row->gameObject()->activeSelf()) << "no button for a level that is gone";
    }
}

} // namespace
