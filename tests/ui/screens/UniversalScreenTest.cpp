// The universal screen of the game's content: created by the screens manager with its panels,
// shown with a screen that goes with it, flying currency into its panels by type (an unknown
// type still calls back), switching and bouncing them, and following the game state only
// while shown.
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <string>
#include <vector>

#include "core/content/GuidUtils.h"
#include "core/state/GameStateManager.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/ContentPack.h"
#include "ui/TextUniversal.h"
#include "ui/currency/CurrencyCustomFly.h"
#include "ui/currency/CurrencyFixture.h"
#include "ui/currency/CurrencyUiController.h"
#include "ui/currency/DynamicCurrencyFly.h"
#include "ui/screens/CommonUniversalScreen.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

// A game's universal screen that writes down the states it is told about.
class StateTrackingUniversalScreen : public CommonUniversalScreen {
public:
    // One entry for each call, in call order, so the size doubles as a count of notifications.
    std::vector<GameState> states;
    void GameStateChanged(GameState state) override { states.push_back(state); }
};

} // namespace

QV_REFLECT_TYPE(StateTrackingUniversalScreen, CommonUniversalScreen);

namespace {

// Opens the real content pack on top of the currency fixture and finds the universal screen in it.
// Tests reach panels through Panel, start flights through Fly and read the order of the callbacks
// from log.
class UniversalScreenTest : public qvtest::CurrencyFixture {
protected:
    void SetUp() override {
        CurrencyFixture::SetUp();
        const std::string folder = std::string(QV_SOURCE_DIR) + "/content";
        std::string error;
        // A failed ASSERT in SetUp makes the framework skip the test body, so the tests can use
        // screens and universal without checking them again. TearDown still runs in that case.
        ASSERT_TRUE(qvtest::OpenContentPack(folder, error)) << error;
        screens = ScreensManager::Instance();
        ASSERT_NE(screens, nullptr);
        universal = screens->GetUniversalScreen<CommonUniversalScreen>();
        ASSERT_NE(universal, nullptr);
    }
    void TearDown() override {
        // The base teardown comes first, so it still runs with the content pack open.
        CurrencyFixture::TearDown();
        qvtest::CloseContentPack();
    }
    // Returns null for a type the screen does not know. Callers that dereference the result must
    // assert on it first or be sure that the type exists.
    CurrencyUiController* Panel(const std::string& type) const {
        CustomCurrencyAnimateInfo entry;
        return universal->TryGetCurrency(type, entry) ? entry.UiController.Get() : nullptr;
    }
    std::string MainText() const {
        // A dynamic_cast of null is null, so a missing panel, or one without text, gives an empty
        // string instead of a crash.
        auto* panel = dynamic_cast<CurrencyTextualUiController*>(Panel("Main"));
        return panel && panel->_currencyText ? panel->_currencyText->Text() : "";
    }
    // Starts a flight and logs "<name> end" and "<name> first". The end handler is passed before
    // the first-arrival handler, the reverse of the order in which they run. The strings are
    // captured by value because a flight's handlers can run long after this method has returned.
    void Fly(const std::string& type, const std::string& name) {
        CurrencyAnimationSpawnInfo info;
        info.SpawnPosition = {0, 0, 0};
        universal->PlayCurrencyAnimation(
            type, info, [this, name] { log.push_back(name + " end"); },
            [this, name, type] {
                log.push_back(name + " first");
                // The Main balance is collected without updating its display, so the first arrival
                // has to trigger the refresh. Without this line the text would have no call here
                // to move it on.
                if (type == "Main") MainMoneyHandler::Instance()->RefreshBalance();
            });
    }

    ScreensManager* screens = nullptr;
    CommonUniversalScreen* universal = nullptr;
    std::vector<std::string> log;
};

TEST_F(UniversalScreenTest, ItsPanelsShowTheBalancesAndTakeFlightsByType) {
    ASSERT_NE(Panel("Main"), nullptr);
    ASSERT_NE(Panel("Key"), nullptr);
    // Two different flight controllers sit behind the same "default" key, so the test covers both
    // kinds. at() throws if the key is missing.
    EXPECT_NE(dynamic_cast<CurrencyCustomFlyAnimationController*>(Panel("Main")->Controllers().at("default").Get()), nullptr);
    EXPECT_NE(dynamic_cast<DynamicCurrencyAnimationController*>(Panel("Key")->Controllers().at("default").Get()), nullptr);

    universal->Show();
    EXPECT_TRUE(universal->IsActive);
    EXPECT_EQ(MainText(), "100") << "the main panel follows the balance while shown";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Coins fly into the main panel; its number counts up from the first arrival.
    engine::Time::SetTimeScale(0);
    // Adds 50 to the 100 already owned but leaves the text alone; it reaches 150 after the refresh
    // in Fly's first-arrival handler. The time scale is 0 here, so flights that finish within the
    // next three seconds cannot depend on scaled time.
    MainMoneyHandler::Instance()->CollectWithoutUpdateBalance(50);
    Fly("Main", "Main");
    Fly("Key", "Key");
    Seconds(3);
    // Both flights start together, yet the whole Key flight is over before the first Main arrival.
    EXPECT_EQ(log, (std::vector<std::string>{"Key first", "Key end", "Main first", "Main end"}));
    EXPECT_EQ(MainText(), "150");

    // A type without a panel is refused loudly and its caller still hears both moments.
    log.clear();
    Fly("Gems", "Gems");
    // No time passes between Fly and this check, so for an unknown type both callbacks must run
    // inside the call itself.
    EXPECT_EQ(log, (std::vector<std::string>{"Gems first", "Gems end"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Gems"), std::string::npos);
    // Neither this call nor the next has an assertion: the point is that a type without a panel
    // can be bounced or switched without a crash.
    universal->BounceCurrency("Gems");
    universal->SwitchPanelActivity("Gems", false);

    universal->SwitchPanelActivity("Key", false);
    EXPECT_FALSE(Panel("Key")->gameObject()->activeSelf());
    universal->SwitchPanelActivity("Key", true);
    EXPECT_TRUE(Panel("Key")->gameObject()->activeSelf());
}

TEST_F(UniversalScreenTest, ShownAndHiddenWithTheScreensThatGoWithIt) {
    auto* menu = screens->GetScreenByName("MenuScreen");
    ASSERT_NE(menu, nullptr);
    screens->ShowScreenInstance(menu, nullptr, nullptr);
    // Gives the manager time to finish the change of screens before the result is read.
    Seconds(1);
    EXPECT_TRUE(universal->IsActive);
    EXPECT_GT(universal->SortingOrder(), menu->SortingOrder()) << "kept above the screen it goes with";
    auto* game = screens->GetScreenByName("GameScreen");
    ASSERT_NE(game, nullptr);
    screens->ShowScreenInstance(game, nullptr, nullptr);
    Seconds(1);
    EXPECT_FALSE(universal->IsActive) << "the game screen goes without it";
}

TEST_F(UniversalScreenTest, TheFirstEntryOfATypeIsUsed) {
    // A second "Main" entry that points at the Key panel. Being appended, it comes after the
    // original, so a search that took the last match would return the wrong panel.
    CustomCurrencyAnimateInfo second{"Main", Panel("Key")};
    universal->_currencyInfos.push_back(second);
    CustomCurrencyAnimateInfo found;
    ASSERT_TRUE(universal->TryGetCurrency("Main", found));
    // Compares with entry 0, so the test relies on Main being the first entry in the content.
    EXPECT_EQ(found.UiController.Get(), universal->_currencyInfos[0].UiController.Get());
    EXPECT_FALSE(universal->TryGetCurrency("Gems", found));
}

TEST_F(UniversalScreenTest, FollowsTheGameStateOnlyWhileShown) {
    GameStateManager* states = GameStateManager::Instance();
    ASSERT_NE(states, nullptr);
    engine::GameObject* go = engine::RectTransform::Create("StateTrackingUniversalScreen")->gameObject();
    auto* tracking = go->AddComponent<StateTrackingUniversalScreen>();
    // This screen is built by hand and not by the screens manager, so the test has to call Create
    // itself before Show.
    tracking->Create();
    tracking->Show();
    ASSERT_EQ(tracking->states.size(), 1u) << "told the current state when shown";
    EXPECT_EQ(tracking->states[0], states->GetGameState());
    EXPECT_NE(tracking->ShowData(), nullptr);
    EXPECT_TRUE(tracking->ShowData()->ShouldShowWithAnimation);

    states->SetGameState(GameState::Game);
    // Checked without stepping a frame: the state manager tells its listeners inside SetGameState.
    ASSERT_EQ(tracking->states.size(), 2u);
    EXPECT_EQ(tracking->states[1], GameState::Game);

    auto hide = std::make_shared<ScreenBaseHideInfo>();
    // Without an animation the hide takes effect at once, so the next state change already finds
    // the screen hidden.
    hide->ShouldHideWithAnimation = false;
    tracking->HideScreen(hide);
    states->SetGameState(GameState::Menu);
    EXPECT_EQ(tracking->states.size(), 2u) << "no longer told once hidden";

    // Destroyed while shown, it leaves the state manager's event.
    tracking->Show();
    // Destroy is deferred, so a frame has to pass before the object is gone. The screen is shown
    // again first because a hidden one has already stopped listening and would prove nothing.
    engine::Destroy(go);
    Frames(1);
    // Goes from Menu to Game, a real change. A subscription left behind would call into the
    // destroyed screen here, so getting past this line is the check.
    states->SetGameState(GameState::Game);
}

} // namespace
