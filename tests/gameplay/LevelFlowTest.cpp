// The level flow over the game's content pack: the crowd running empty leads to a win, a loss or
// a revive offer, with the time changes and the screens each of them brings.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "QvSourceDir.h"
#include "core/state/GameStateManager.h"
#include "gameplay/CrowdLevelBuilder.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/MenuScreen.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/screens/ReviveScreen.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

// A character that can die: a killing hit empties its health.
class MortalCharacter : public CustomCharacter {
public:
    // Works only on an object that also has a HealthComponent, which Mortal adds. The kill goes
    // through the normal health path, so the crowd and the level react as they do to a death in
    // play.
    void Die() { GetHealthComponent()->ForceKill(); }
};

} // namespace

// The unnamed namespace is closed before this macro and opened again after it, so the macro
// expands at file scope.
QV_REFLECT_TYPE(MortalCharacter, CustomCharacter);

namespace {

// Builds a running level with one living crowd member, so that a single Die() empties the crowd.
// Screens that become current are logged by name in shown, in order, for the tests to compare.
class LevelFlowTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        // Content is opened before the engine starts, and TearDown undoes the two in reverse. A
        // failed assertion here makes gtest skip the test body, though TearDown still runs.
        std::string error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_SOURCE_DIR) + "/content", error)) << error;
        EngineFixture::SetUp();
        screens = ScreensManager::Instance();
        ASSERT_NE(screens, nullptr);
        (void)GameStateManager::Instance();
        // The value is empty while no screen is current, so those changes are skipped and the log
        // holds real screens only.
        screens->CurrentScreen.OnValueChangedEvent.Subscribe([this](const engine::Ref<CanvasVisualBase>& screen) {
            if (screen) shown.push_back(screen->ScreenName());
        });
        l = qvtest::CrowdLevel::Build(true);
        // The three outcomes share the 0.5 s delay but have different time scales (0.3, 0.2 and
        // 0.1), so the scale alone tells which one the level chose.
        l.manager->_winTimeInfo = {0.5f, TimeChangeInfo(0.3f, 0.1f)};
        l.manager->_loseTimeInfo = {0.5f, TimeChangeInfo(0.2f, 0.1f)};
        l.manager->_reviveTimeInfo = {0.5f, TimeChangeInfo(0.1f, 0.1f)};
        // The member sits under the level and on the Player team before Initialize runs. The
        // template has no parent and no team and stands far off, so it does not count as crowd.
        member = Mortal({0, 0, 0}, CharacterTeam::Player, l.level->transform());
        auto* templateCharacter = Mortal({50, 0, 50}, CharacterTeam::None, nullptr);
        // A template kept in the scene: not owned by the fields.
        l.level->_customCharacterTemplate = std::shared_ptr<CustomCharacter>(std::shared_ptr<void>(), templateCharacter);
        l.level->_customBigCharacterTemplate = l.level->_customCharacterTemplate;
        l.Initialize();
        l.manager->StartLevel();
        // Half a second at 60 frames per second lets the start settle. The screens it brought are
        // then dropped, so each test sees only what its own steps show.
        Frames(30);
        shown.clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Content::Close();
    }

    // Makes a minimal character: health, body and mover, with mover and character pointing at each
    // other. A null parent leaves it at the scene root.
    MortalCharacter* Mortal(engine::Vector3 position, CharacterTeam team, engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Mortal");
        if (parent) go->transform()->SetParent(parent, false);
        // Set after the parenting, so the given position holds whatever the parent's transform is.
        go->transform()->SetPosition(position);
        auto* character = go->AddComponent<MortalCharacter>();
        go->AddComponent<HealthComponent>();
        character->_startCharacterTeam = team;
        character->_mainRigidbody = qvtest::CrowdLevel::Body(go);
        auto* mover = go->AddComponent<PlayerMovementController>();
        mover->_customCharacter = character;
        character->_moveController = mover;
        return character;
    }
    // Runs whole frames of 1/60 s. The cast drops any fraction and the extra frame makes sure the
    // time has passed: 1 gives 61 frames, 1.5 gives 91.
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

    ScreensManager* screens = nullptr;
    qvtest::CrowdLevel l;
    MortalCharacter* member = nullptr;
    std::vector<std::string> shown;
};

// One way for the crowd to run empty: how many had finished and whether a checkpoint exists, then
// the expected time scale, screens and result.
struct Empty {
    int finished;
    bool checkpoint;
    float timeScale;
    std::vector<std::string> screens;
    bool won;
};
// Test names show the case, not the bytes of the record.
void PrintTo(const Empty& c, std::ostream* out) {
    *out << c.finished << "Finished" << (c.checkpoint ? "_Checkpoint" : "") << "_Scale" << c.timeScale;
}

class CrowdEmpty : public LevelFlowTest, public ::testing::WithParamInterface<Empty> {};

// The three cases fix the priority: anyone finished means a win even with a checkpoint, otherwise
// a checkpoint brings the revive offer, and with neither the level is lost.
TEST_P(CrowdEmpty, DecidesTheFinishWithItsTimeChangeAndScreen) {
    const Empty c = GetParam();
    // Saved while the member is still alive, since the checkpoint records the living crowd.
    if (c.checkpoint) l.manager->SaveLevel();
    l.level->FinishedCharactersCount = c.finished;
    member->Die();
    // The expected list must not be empty, because back() on an empty vector is undefined.
    const bool revive = c.screens.back() == "ReviveScreen";
    EXPECT_EQ(screens->GetCurrentScreen<GameScreen>() != nullptr, revive) << "a finish takes the game screen away at once";
    // 19 frames, about 0.32 s: the time change has reached its scale, but the 0.5 s delay is still
    // running.
    Seconds(0.3f);
    EXPECT_NEAR(engine::Time::timeScale(), c.timeScale, 1e-3f);
    EXPECT_TRUE(shown.empty()) << "the screen waits for the delay in real time";
    Seconds(1);
    EXPECT_EQ(shown, c.screens);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "normal time once the delay ends";
    // A revive offer leaves the level open, since the player may still go on. Only a win or a loss
    // closes it.
    EXPECT_EQ(l.level->IsLevelFinished(), !revive);
    EXPECT_EQ(l.level->FinishInfo()->IsWin, c.won);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdEmpty,
                         ::testing::Values(Empty{2, true, 0.3f, {"FinishWinScreen"}, true},
                                           Empty{0, false, 0.2f, {"FinishLoseScreen"}, false},
                                           Empty{0, true, 0.1f, {"ReviveScreen"}, false}));

// Gives null when the revive screen is not current or carries other data, so callers assert on it
// before use. The pointer does not own the data.
ReviveScreenShowInfo* ReviveInfo(ScreensManager* screens) {
    auto* revive = screens->GetCurrentScreen<ReviveScreen>();
    return revive ? dynamic_cast<ReviveScreenShowInfo*>(revive->ShowData().get()) : nullptr;
}

TEST_F(LevelFlowTest, DecliningTheReviveRebuildsTheLevelIntoTheMenuWithoutALoseScreen) {
    l.manager->SaveLevel();
    member->Die();
    Seconds(1.5f);
    ReviveScreenShowInfo* info = ReviveInfo(screens);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->Callback);
    // Drops the "ReviveScreen" entry, so the exact comparison at the end would catch a lose screen
    // shown on the way to the menu.
    shown.clear();
    info->Callback(false);
    EXPECT_TRUE(l.level->IsLevelFinished());
    EXPECT_EQ(GameStateManager::Instance()->GetGameState(), GameState::Game) << "rebuilt on the next frame, not now";
    Seconds(1);
    EXPECT_EQ(GameStateManager::Instance()->GetGameState(), GameState::Menu);
    EXPECT_EQ(shown, std::vector<std::string>{"MenuScreen"});
}

TEST_F(LevelFlowTest, AcceptingTheReviveRestoresTheCrowdAtTheCheckpoint) {
    // The lead is saved at (3, 0, 4) and then moved away, so finding it there again proves that
    // the position came from the checkpoint.
    l.lead->transform()->SetPosition({3, 0, 4});
    l.manager->SaveLevel();
    l.lead->transform()->SetPosition({10, 0, 10});
    member->Die();
    EXPECT_FALSE(l.lead->gameObject()->activeSelf()) << "control is off once the crowd is empty";
    Seconds(1.5f);
    ReviveScreenShowInfo* info = ReviveInfo(screens);
    ASSERT_NE(info, nullptr);
    shown.clear();
    info->Callback(true);
    EXPECT_TRUE(l.lead->gameObject()->activeSelf());
    EXPECT_EQ(l.lead->transform()->position(), engine::Vector3(3, 0, 4));
    ASSERT_EQ(l.crowd->MembersCount(), 1) << "the member alive at the checkpoint came back";
    CustomCharacter* revived = l.crowd->CurrentTeam().front().Get();
    // The revive makes a new character and does not wake the dead one, so pointers taken before
    // the death must not be used for the crowd afterwards.
    EXPECT_NE(revived, member);
    EXPECT_EQ(revived->GetCharacterTeam(), CharacterTeam::Player);
    EXPECT_EQ(revived->transform()->position(), engine::Vector3(0, 0, 0));
    Seconds(1);
    EXPECT_EQ(shown, std::vector<std::string>{"GameScreen"});
    EXPECT_FALSE(l.level->IsLevelFinished());

    // A second revive from the same checkpoint re-creates only who died since.
    l.level->ApplyCheckpointData();
    // The revived member is alive, so applying the checkpoint again must leave one member, not
    // two.
    EXPECT_EQ(l.crowd->MembersCount(), 1);
}

} // namespace
