// Screen parts switched by the game state and by the current level's state, the state button
// and the menu panel's tabs, on the real state manager, level manager and delay manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singletons/DelayManager.h"
#include "core/state/GameStateManager.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "support/EngineFixture.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/switchable/SwitchableUiImage.h"
#include "ui/switchers/ChangeGameStateButton.h"
#include "ui/switchers/GameStateSwitchableController.h"
#include "ui/switchers/GameStateSwitchableUiElement.h"
#include "ui/switchers/LevelStateSwitchableController.h"
#include "ui/switchers/LevelStateSwitchableUiElement.h"
#include "ui/switchers/MenuPanelButton.h"
#include "ui/switchers/MenuPanelPopupBase.h"

using namespace qv;
using engine::GameObject;
using engine::Vector3;

namespace {

// Each test builds a small object tree, drives it through SetGameState, SetCurrentState or a
// button's onClick, and reads the result from activeSelf and the components' own queries. The
// fixtures are layered: StateSwitchers supplies the game state manager, LevelSwitchers adds a
// levels manager and a screen with two parts, and MenuPanel adds wired tabs. Parts are attached
// and given their states before the controller's Create, and Show then applies the current state.
// A part hidden for the first time stays active for one more frame, so Frames has to run before it
// can be expected off. Lamp just records the last SetActivity value.
class Lamp : public SwitchableUiElementBase {
public:
    bool on = false;
    void SetActivity(bool isActive) override { on = isActive; }
};

class StateSwitchers : public qvtest::EngineFixture {
protected:
    // The base SetUp runs before any object is created here, and derived fixtures call this one
    // first for the same reason.
    void SetUp() override {
        EngineFixture::SetUp();
        auto* m = GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
        m->CreateInitializeEntity();
        // Read back through Instance, so the tests drive the registered manager and not merely the
        // component added above.
        states = GameStateManager::Instance();
        // The result is dropped: the call is made so that the delay manager has been reached
        // before a test starts a delayed step.
        DelayManager::Instance();
    }
    // The position is set after parenting, so it is relative to the parent. Screens are left at
    // their default place, which is why a part made at (5, 6, 0) can later be compared with that
    // same world position.
    GameObject* Child(const char* name, GameObject* parent, Vector3 position = Vector3(0)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(position);
        return go;
    }
    // The list names the states in which the element is on; a state missing from it switches the
    // element off.
    GameStateSwitchableUiElement* GameElement(const char* name, GameObject* parent, std::vector<GameState> active,
                                              Vector3 position = Vector3(0)) {
        auto* e = Child(name, parent, position)->AddComponent<GameStateSwitchableUiElement>();
        e->SetActiveStates(std::move(active));
        return e;
    }
    GameStateManager* states = nullptr;
};

// Two elements with different lists share one controller, so a single state change must be able to
// switch them in opposite directions.
TEST_F(StateSwitchers, GameStateElementsFollowTheStateWhileTheirScreenIsShown) {
    states->SetGameState(GameState::Menu);
    GameObject* screen = GameObject::Create("Screen");
    auto* controller = screen->AddComponent<GameStateSwitchableController>();
    auto* menuAndShop = GameElement("MenuAndShop", screen, {GameState::Menu, GameState::Shop});
    auto* game = GameElement("Game", screen, {GameState::Game});
    controller->Create();
    controller->Show();
    Frames(2); // past the warm-up of the element the first state hides

    // Finish is in neither list, so that row expects both elements off.
    struct Case {
        GameState state;
        bool menuAndShop, game;
    } cases[] = {
        {GameState::Shop, true, false},
        {GameState::Game, false, true},
        {GameState::Menu, true, false},
        {GameState::Finish, false, false},
    };
    // The rows build on each other, each starting from what the previous one left. No frame runs
    // between the change and the checks, so the switch must happen inside SetGameState itself.
    for (const Case& c : cases) {
        states->SetGameState(c.state);
        EXPECT_EQ(menuAndShop->gameObject()->activeSelf(), c.menuAndShop) << int(c.state);
        EXPECT_EQ(game->gameObject()->activeSelf(), c.game) << int(c.state);
    }

    // Hidden, the screen's parts keep what they had; shown again they catch up.
    controller->Hide();
    // The last row left both elements off. Game would switch one on if the hidden controller still
    // listened, so an element that stays off proves it does not.
    states->SetGameState(GameState::Game);
    EXPECT_FALSE(game->gameObject()->activeSelf());
    controller->Show();
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_FALSE(menuAndShop->gameObject()->activeSelf());
}

// Menu is not in the element's list, so the first Show has to hide it and the warm-up runs instead
// of an immediate switch-off.
TEST_F(StateSwitchers, AnElementTheFirstStateHidesIsWarmedUpOnceOutOfSight) {
    states->SetGameState(GameState::Menu);
    GameObject* screen = GameObject::Create("Screen");
    auto* controller = screen->AddComponent<GameStateSwitchableController>();
    auto* shop = GameElement("Shop", screen, {GameState::Shop}, Vector3(5, 6, 0));
    controller->Create();
    controller->Show();

    // For this one frame the element is active, far to the right of its place.
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(shop->IsWarmingUp());
    // The shift is added to x alone: 5 + 100000 = 100005, while y keeps its 6.
    EXPECT_FLOAT_EQ(shop->transform()->position().x, 100005.f);
    EXPECT_FLOAT_EQ(shop->transform()->position().y, 6.f);
    // A state change during that frame is only stored...
    states->SetGameState(GameState::Shop);
    // Two changes in one frame show that the last one counts. Shop is in the list and Game is not,
    // so applying the first would leave the element on, and applying the last turns it off.
    states->SetGameState(GameState::Game);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    Frames(1);
    // ...and applied when it ends, with the element back at its place.
    EXPECT_FALSE(shop->IsWarmingUp());
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->transform()->position(), Vector3(5, 6, 0));

    // Later shows never warm up again.
    controller->Hide();
    // The state is still Game, which hides this element just as Menu did at the first Show. The
    // difference is that its warm-up is already spent, so it is off at once.
    controller->Show();
    EXPECT_FALSE(shop->IsWarmingUp());
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

// Counterpart of the previous test with a single change to a listed state: the element ends its
// warm-up switched on, and still has to return to its place.
TEST_F(StateSwitchers, WarmUpStateChangeInsideTheFrameIsAppliedAtItsEnd) {
    states->SetGameState(GameState::Menu);
    GameObject* screen = GameObject::Create("Screen");
    auto* controller = screen->AddComponent<GameStateSwitchableController>();
    auto* shop = GameElement("Shop", screen, {GameState::Shop});
    controller->Create();
    controller->Show();
    states->SetGameState(GameState::Shop);
    Frames(1);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->transform()->position(), Vector3(0));
}

TEST_F(StateSwitchers, ElementsInactiveAtCreationOrDestroyedLaterAreLeftAlone) {
    states->SetGameState(GameState::Menu);
    GameObject* screen = GameObject::Create("Screen");
    auto* controller = screen->AddComponent<GameStateSwitchableController>();
    auto* asleep = GameElement("Asleep", screen, {GameState::Menu});
    // This must come before Create, which takes in the elements that are active at that moment. Of
    // the two made here only Doomed is counted, hence 1 below.
    asleep->gameObject()->SetActive(false);
    // Listed for Game while the state is Menu, so Show starts its warm-up and leaves a delayed
    // step pending when the object is destroyed.
    auto* doomed = GameElement("Doomed", screen, {GameState::Game});
    controller->Create();
    EXPECT_EQ(controller->ElementCount(), 1);
    controller->Show();
    EXPECT_FALSE(asleep->gameObject()->activeSelf()); // listed for Menu, yet never switched on
    // Destroyed during its warm-up: the delayed step finds nothing and does nothing.
    engine::Destroy(doomed->gameObject());
    // The doomed pointer must not be used from here on. The test passes by getting through these
    // frames and the next state change.
    Frames(2);
    states->SetGameState(GameState::Game);
    EXPECT_FALSE(asleep->gameObject()->activeSelf());
}

class LevelSwitchers : public StateSwitchers {
protected:
    // Stops at Create and leaves Show to each test, because what matters is whether a current
    // level exists when Show runs.
    void SetUp() override {
        StateSwitchers::SetUp();
        levels = GameObject::Create("CommonLevelsManager")->AddComponent<CommonLevelsManager>();
        levels->CreateInitializeEntity();
        levels = CommonLevelsManager::Instance();
        screen = GameObject::Create("Screen");
        controller = screen->AddComponent<LevelStateSwitchableController>();
        started = Child("Started", screen)->AddComponent<LevelStateSwitchableUiElement>();
        started->SetActiveStates({CommonLevelState::Started});
        finished = Child("Finished", screen)->AddComponent<LevelStateSwitchableUiElement>();
        // Two states light this part, so it stays on when a finished level goes on to be disposed.
        finished->SetActiveStates({CommonLevelState::Finished, CommonLevelState::Disposed});
        controller->Create();
    }
    // The state is set before the level becomes current, so whoever picks the level up finds it
    // already in that state. Initialized is in neither part's list and hides both.
    CommonLevel* NewLevel(CommonLevelState state) {
        auto* level = GameObject::Create("Level")->AddComponent<CommonLevel>();
        level->SetCurrentState(state);
        levels->SetCurrentLevel(level);
        return level;
    }
    CommonLevelsManager* levels = nullptr;
    GameObject* screen = nullptr;
    LevelStateSwitchableController* controller = nullptr;
    LevelStateSwitchableUiElement* started = nullptr;
    LevelStateSwitchableUiElement* finished = nullptr;
};

TEST_F(LevelSwitchers, ShownWithoutALevelItAppliesNothingUntilItsNextShow) {
    controller->Show();
    EXPECT_EQ(controller->Level(), nullptr);
    // With no level there is no state to judge by, so both parts keep the activity they were
    // created with.
    EXPECT_TRUE(started->gameObject()->activeSelf());
    EXPECT_TRUE(finished->gameObject()->activeSelf());

    CommonLevel* level = NewLevel(CommonLevelState::Initialized);
    level->SetCurrentState(CommonLevelState::Started); // not listened to yet
    EXPECT_FALSE(started->IsWarmingUp());
    EXPECT_TRUE(finished->gameObject()->activeSelf());

    controller->Hide();
    // This Show finds the level in Started. The started part simply stays on, while the finished
    // part is hidden for the first time and needs a frame of warm-up before it is off.
    controller->Show();
    EXPECT_EQ(controller->Level(), level);
    EXPECT_TRUE(started->gameObject()->activeSelf());
    EXPECT_TRUE(finished->IsWarmingUp());
    Frames(1);
    EXPECT_FALSE(finished->gameObject()->activeSelf());
}

TEST_F(LevelSwitchers, FollowsTheLevelUntilItIsDisposed) {
    CommonLevel* level = NewLevel(CommonLevelState::Initialized);
    controller->Show();
    // Initialized hides both parts, so both warm up; this frame ends that and later switches are
    // immediate.
    Frames(1);
    EXPECT_FALSE(started->gameObject()->activeSelf());
    level->SetCurrentState(CommonLevelState::Started);
    EXPECT_TRUE(started->gameObject()->activeSelf());
    EXPECT_FALSE(finished->gameObject()->activeSelf());

    // Disposing raises the Disposed state, which is applied, and then lets the level go.
    level->Dispose();
    EXPECT_FALSE(started->gameObject()->activeSelf());
    EXPECT_TRUE(finished->gameObject()->activeSelf());
    EXPECT_EQ(controller->Level(), nullptr);

    // The next level is picked up at the next show only.
    CommonLevel* next = NewLevel(CommonLevelState::Started);
    // Finished and Disposed light the same part, so after the next Show it is Level() that tells
    // whether the new level was taken up.
    next->SetCurrentState(CommonLevelState::Finished);
    EXPECT_FALSE(started->gameObject()->activeSelf());
    controller->Hide();
    controller->Show();
    EXPECT_EQ(controller->Level(), next);
    EXPECT_TRUE(finished->gameObject()->activeSelf());
    EXPECT_FALSE(started->gameObject()->activeSelf());
}

// No Dispose call means no Disposed state to let go on, so the controller has to notice by itself
// that the level object is gone.
TEST_F(LevelSwitchers, ALevelDestroyedWithoutDisposalIsForgotten) {
    NewLevel(CommonLevelState::Started);
    controller->Show();
    engine::Destroy(controller->Level()->gameObject());
    Frames(1);
    EXPECT_EQ(controller->Level(), nullptr);
    controller->Hide();
    // Another Show looks for a level again and must not bring the destroyed one back.
    controller->Show();
    EXPECT_EQ(controller->Level(), nullptr);
}

class MenuPanel : public StateSwitchers {
protected:
    // Pointers to components that all sit on one game object, kept together so a test can click
    // the button and read the selection.
    struct Tab {
        MenuPanelButton* tab;
        engine::Button* button;
        Lamp* lamp;
        ChangeGameStateButton* stateButton;
    };
    // A click on the button has two effects to check: the tab becomes selected, which the image
    // passes on to the lamp, and the state button sets the given game state.
    Tab MakeTab(const char* name, GameObject* parent, GameState state) {
        GameObject* go = Child(name, parent);
        Tab t{};
        // The button has to be on the object before the state button's Create, which takes the
        // button from its own object.
        t.button = go->AddComponent<engine::Button>();
        t.lamp = go->AddComponent<Lamp>();
        auto* image = go->AddComponent<SwitchableUiImage>();
        image->Setup(t.button, t.lamp);
        t.stateButton = go->AddComponent<ChangeGameStateButton>();
        t.stateButton->SetSwitchState(state);
        t.tab = go->AddComponent<MenuPanelButton>();
        t.tab->Setup(image, t.stateButton);
        // The order a screen runs its parts in: create all, then initialise and show.
        t.stateButton->Create();
        t.tab->Initialize(nullptr);
        t.stateButton->Show();
        image->Show();
        t.tab->Show();
        return t;
    }
    // Besides collecting the flags it compares each lamp with its tab. Those checks are non-fatal,
    // so the returned list always has one entry per tab.
    std::vector<bool> Selected(const std::vector<Tab>& tabs) {
        std::vector<bool> s;
        for (const Tab& t : tabs) {
            EXPECT_EQ(t.lamp->on, t.tab->IsSelected()) << "the selection image shows the selection";
            s.push_back(t.tab->IsSelected());
        }
        return s;
    }
};

TEST_F(MenuPanel, ClickedTabIsTheOnlyOneSelectedAndTheMenuStateClearsThem) {
    states->SetGameState(GameState::Shop);
    GameObject* popupObject = GameObject::Create("MenuPanelPopup");
    auto* popup = popupObject->AddComponent<MenuPanelPopupBase>();
    std::vector<Tab> tabs = {MakeTab("Shop", popupObject, GameState::Shop), MakeTab("Guns", popupObject, GameState::Guns),
                             MakeTab("Levels", popupObject, GameState::LevelsScreen)};
    popup->SetButtons({tabs[0].tab, tabs[1].tab, tabs[2].tab});
    popup->Show();
    EXPECT_EQ(Selected(tabs), (std::vector<bool>{true, false, false})) << "the tab of the current state";

    // The third row clicks the tab that is already selected: it must stay selected and not toggle
    // off.
    struct Step {
        int click;
        std::vector<bool> selected;
        GameState state;
    } steps[] = {
        {1, {false, true, false}, GameState::Guns},
        {2, {false, false, true}, GameState::LevelsScreen},
        {2, {false, false, true}, GameState::LevelsScreen},
        {0, {true, false, false}, GameState::Shop},
    };
    for (const Step& s : steps) {
        tabs[s.click].button->onClick.Invoke();
        EXPECT_EQ(Selected(tabs), s.selected) << s.click;
        EXPECT_EQ(states->GetGameState(), s.state);
    }

    // Game belongs to none of the tabs, so the Shop tab from the last click stays selected.
    states->SetGameState(GameState::Game);
    EXPECT_EQ(Selected(tabs), (std::vector<bool>{true, false, false})) << "only the Menu state clears";
    states->SetGameState(GameState::Menu);
    EXPECT_EQ(Selected(tabs), (std::vector<bool>{false, false, false}));

    // Hidden, the panel no longer keeps one tab: the tab selects itself only.
    popup->Hide();
    // All tabs were cleared by the Menu state, so two clicks with nobody deselecting the others
    // leave two tabs on.
    tabs[1].button->onClick.Invoke();
    tabs[2].button->onClick.Invoke();
    EXPECT_EQ(Selected(tabs), (std::vector<bool>{false, true, true}));
}

// The same click is tried before Show, while shown and after Hide, and the game state tells
// whether it got through.
TEST_F(MenuPanel, StateButtonActsOnlyWhileShown) {
    states->SetGameState(GameState::Menu);
    GameObject* go = GameObject::Create("ToShop");
    auto* button = go->AddComponent<engine::Button>();
    auto* stateButton = go->AddComponent<ChangeGameStateButton>();
    stateButton->SetSwitchState(GameState::Shop);
    stateButton->Create();
    EXPECT_EQ(stateButton->Button(), button) << "takes the button of its own object";
    button->onClick.Invoke();
    EXPECT_EQ(states->GetGameState(), GameState::Menu);
    stateButton->Show();
    stateButton->Show(); // twice: still one subscription
    button->onClick.Invoke();
    EXPECT_EQ(states->GetGameState(), GameState::Shop);
    int changes = 0;
    // Counting starts in Shop: setting Menu is the first change and the click back to Shop the
    // second, which makes 2.
    states->OnGameStateChanged.Subscribe([&](GameState) { ++changes; });
    states->SetGameState(GameState::Menu);
    button->onClick.Invoke();
    EXPECT_EQ(changes, 2);
    stateButton->Hide();
    // The state is put back to Menu first, so a click that still worked would show up as Shop.
    states->SetGameState(GameState::Menu);
    button->onClick.Invoke();
    EXPECT_EQ(states->GetGameState(), GameState::Menu);
}

} // namespace
