// The pack's own levels under the nasty cases the running game meets: the crowd dying on a kill
// zone (inside the trigger's callback) and on a mine, the revive that a checkpoint feeds, an alarm
// dropping enemies while the level is left, and turrets firing while the level is won. The pack
// is booted in process as the executable boots it; members are put where the case needs them.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/alarm/AlarmController.h"
#include "gameplay/alarm/AlarmTrigger.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/EnemyCharacter.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/common/DamageInfo.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/hazards/DamageTrigger.h"
#include "gameplay/hazards/Mine.h"
#include "gameplay/locks/BaseLockController.h"
#include "gameplay/locks/LockController.h"
#include "gameplay/locks/LockTriggerBase.h"
#include "gameplay/steering/MobileInputHandler.h"
#include "levels/CameraController.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/MenuScreen.h"
#include "gameplay/screens/ReviveScreen.h"
#include "gameplay/triggers/CheckpointTrigger.h"
#include "gameplay/turrets/BulletBase.h"
#include "gameplay/turrets/Turret.h"
#include "levels/CommonCreateLevelInfo.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

// Plays levels of the pack by name and checks how each one ends when its hazards meet the crowd at
// an awkward moment. Each test starts a level with Play, collects its members, moves some of them
// onto a hazard with Put and lets the game run in RunUntil until a state or screen appears. The
// outcome is then read from the level, the open screens and a log capture that must hold no
// errors. Order matters: a checkpoint has to be passed before the crowd dies, or the lose screen
// comes instead of the revive screen. ASSERT lines guard pointers that later lines use, so a
// failed one ends the whole test, remaining cases included.
class PackHazardsTest : public qvtest::PackLevelFixture {
protected:
    PackHazardsTest() : PackLevelFixture("qv_packhazards") {}
};

TEST_F(PackHazardsTest, TheCrowdKilledOnAKillZoneOrAMineLosesTheLevelCleanly) {
    struct Case {
        const char* level;
        bool mine;
    };
    for (const Case& c : {Case{"vault_core", false}, Case{"docks_warehouse", true}}) {
        SCOPED_TRACE(c.level);
        // Made anew for each case, so an error counted below belongs to the level named in the
        // trace.
        engine::LogCapture log(true);
        LevelBase* level = Play(c.level);
        ASSERT_NE(level, nullptr);
        // Taken before anyone dies, so the later Alive count covers the crowd the level started
        // with.
        const std::vector<engine::Ref<CharacterBase>> members = Members(level);
        ASSERT_GT(members.size(), 1u);
        engine::Vector3 at;
        if (c.mine) {
            Mine* mine = Find<Mine>(level);
            ASSERT_NE(mine, nullptr);
            at = mine->transform()->position();
            // A mine takes whoever is on it when it goes off: the crowd is down to its last member.
            for (std::size_t i = 1; i < members.size(); ++i) members[i]->GetHealthComponent()->Kill(DamageInfo{});
            // One tick separates the deaths from the placing, so the survivor reaches the mine in
            // a later frame than the one in which the others were killed.
            engine->Tick();
        } else {
            // The laser gate, on before its pad is stepped on: every member dies in its trigger callback.
            DamageTrigger* gate = nullptr;
            // If several traps shared the name, the last would be kept; if none has it, gate stays
            // null and the assert stops the test.
            for (DamageTrigger* trap : level->GetComponentsInChildren<DamageTrigger>(false))
                if (trap->gameObject()->GetName() == "LaserGate") gate = trap;
            ASSERT_NE(gate, nullptr);
            at = gate->transform()->position();
        }
        // The lead point too, so the crowd stays where it was put.
        level->GetCrowdController()->GetCrowdMoveController()->transform()->SetPosition(at);
        for (const auto& member : members) Put(member.Get(), at);
        ASSERT_TRUE(RunUntil([&] { return Screen<FinishLoseScreen>() != nullptr; }, 600))
            << "no checkpoint was passed: the level is lost";
        EXPECT_EQ(Alive(members), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        // The lose screen alone does not show what the level recorded, so its state and its result
        // are checked as well.
        EXPECT_EQ(level->CurrentState(), CommonLevelState::Finished);
        EXPECT_FALSE(level->FinishInfo()->IsWin);
    }
}

TEST_F(PackHazardsTest, ACheckpointPassedBeforeTheCrowdDiesOffersTheReviveThatPutsItBack) {
    engine::LogCapture log(true);
    LevelBase* level = Play("docks_pier");
    ASSERT_NE(level, nullptr);
    CheckpointTrigger* checkpoint = Find<CheckpointTrigger>(level);
    ASSERT_NE(checkpoint, nullptr);
    const std::vector<engine::Ref<CharacterBase>> members = Members(level);
    const engine::Vector3 saved = checkpoint->transform()->position();
    // One member is enough to pass the checkpoint; the others stay where they are.
    Put(members.front().Get(), saved);
    ASSERT_TRUE(RunUntil([&] { return level->HasRevive(); }, 60)) << "the checkpoint stores the level";

    // All on the mine-free saw of the pier, while it is on.
    DamageTrigger* saw = nullptr;
    for (DamageTrigger* trap : level->GetComponentsInChildren<DamageTrigger>(false))
        if (trap->gameObject()->GetName() == "Saw") saw = trap;
    ASSERT_NE(saw, nullptr);
    // The saw's trigger is not enabled all the time, so the crowd is moved only once it is on. The
    // null test comes first because the collider is read right after it.
    ASSERT_TRUE(RunUntil([&] { return saw->TriggerCollider() && saw->TriggerCollider()->enabled(); }, 200));
    for (const auto& member : members) Put(member.Get(), saw->transform()->position());
    ASSERT_TRUE(RunUntil([&] { return Screen<ReviveScreen>() != nullptr; }, 600));
    // Answered as a watched video answers it.
    manager->Revive();
    ScreensManager::Instance()->ShowScreen<GameScreen>();
    ASSERT_TRUE(RunUntil([&] { return Screen<GameScreen>() != nullptr; }, 600));
    EXPECT_EQ(level->CurrentState(), CommonLevelState::Started);
    CrowdController* crowd = level->GetCrowdController();
    // The vector does not shrink when members die, so its size is still the starting count: a
    // crowd that began with five must have five again.
    EXPECT_EQ(crowd->MembersCount(), static_cast<int>(members.size())) << "the crowd as it was at the checkpoint";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackHazardsTest, AnAlarmDroppingEnemiesWhileTheLevelIsLeftLeavesNoneBehind) {
    // One capture spans all three rounds, so an error logged while any of the levels is being left
    // still fails the check after the loop.
    engine::LogCapture log(true);
    // With 0 the level is left as soon as the drop is seen, with 1 a frame later, and with 20
    // after the enemies have been in play for a while.
    for (int ticksBeforeLeaving : {0, 1, 20}) {
        SCOPED_TRACE(ticksBeforeLeaving);
        LevelBase* level = Play("vault_corridor");
        ASSERT_NE(level, nullptr);
        AlarmTrigger* ray = Find<AlarmTrigger>(level);
        ASSERT_NE(ray, nullptr);
        ASSERT_NE(level->GetAlarmController(), nullptr);
        AlarmController* alarm = level->GetAlarmController();
        Put(Members(level).front().Get(), ray->transform()->position());
        ASSERT_TRUE(RunUntil([&] { return !alarm->CreatedSpecCharacters().empty(); }, 30)) << "crossing the ray drops enemies";
        // A copy of the list, so it can still be read when the alarm controller is gone. The
        // handles do not keep the enemies alive; they turn false once their object is destroyed,
        // which the last check of the round relies on.
        const std::vector<engine::Ref<EnemyCharacter>> dropped = alarm->CreatedSpecCharacters();
        for (const auto& enemy : dropped) {
            ASSERT_TRUE(enemy);
            EXPECT_EQ(enemy->GetCharacterTeam(), CharacterTeam::Enemy);
        }
        for (int i = 0; i < ticksBeforeLeaving; ++i) engine->Tick();
        manager->RestartLevel("game_screen");
        // Both conditions are needed: the new level is built and the menu is up. From here on
        // level, ray and alarm point into the level that was left, so only the dropped handles are
        // read.
        ASSERT_TRUE(RunUntil([&] { return !manager->IsCreatingLevel() && Screen<MenuScreen>() != nullptr; }));
        EXPECT_NE(manager->GetCurrentLevel<LevelBase>(), nullptr);
        for (const auto& enemy : dropped) EXPECT_FALSE(enemy) << "a dropped enemy outlived its level";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackHazardsTest, TurretsStopFiringWhenTheLevelIsWonAndTheWinScreenLeadsOn) {
    engine::LogCapture log(true);
    for (const char* name : {"rooftops_helipad", "vault_corridor"}) {
        SCOPED_TRACE(name);
        LevelBase* level = Play(name);
        ASSERT_NE(level, nullptr);
        Turret* turret = Find<Turret>(level);
        ASSERT_NE(turret, nullptr);
        // A member in front of the turret (the sliding one fires anyway).
        Put(Members(level).front().Get(), turret->transform()->position() + turret->transform()->forward() * 4.f);
        ASSERT_TRUE(RunUntil([&] { return turret->ShotsFired() > 0; }, 300)) << "the turret fires in play";
        EXPECT_FALSE(level->SpawnObjectsRoot()->GetComponentsInChildren<BulletBase>(false).empty())
            << "its round is in flight (the template is still loaded)";
        level->FinishLevel(true);
        // Read right after the win with no tick between, so a later shot would show: a turret with
        // 3 shots here must still have 3 when the win screen is up.
        const int shots = turret->ShotsFired();
        ASSERT_TRUE(RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; }));
        EXPECT_EQ(turret->ShotsFired(), shots) << "no shot after the win";
        Screen<FinishWinScreen>()->Collect(1);
        // The old level's pointer is only compared here, to tell that another level has taken its
        // place; it is not read through.
        ASSERT_TRUE(RunUntil([&] { return !manager->IsCreatingLevel() && manager->CurrentLevel() != level &&
                                          Screen<MenuScreen>() != nullptr; }));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace

namespace {

// The crowd dies while it plays a lock of the pack: the attempt is abandoned on the spot. Its
// countdown running out behind the lose screen, or a late solve, shows nothing; a revive gives
// the camera and the steering back to the crowd, and the door can be tried again.
TEST_F(PackHazardsTest, ACrowdDyingInALockLeavesNothingOfTheLockRunning) {
    // The first two cases wait behind the lose screen, SolvedLate with an added call to skip the
    // lock; Revived passes a checkpoint first and plays on.
    enum class Then { CountdownRunsOut, SolvedLate, Revived };
    struct Case {
        Then then;
        const char* level;
        const char* door;
    };
    for (const Case& c : {Case{Then::CountdownRunsOut, "docks_arrival", "PinDoor12"},
                          Case{Then::SolvedLate, "docks_arrival", "PinDoor12"},
                          Case{Then::Revived, "docks_pier", "ElectroDoor26"}}) {
        SCOPED_TRACE(c.door + std::string(" ") + std::to_string(static_cast<int>(c.then)));
        engine::LogCapture log(true);
        LevelBase* level = Play(c.level);
        ASSERT_NE(level, nullptr);
        const std::vector<engine::Ref<CharacterBase>> members = Members(level);
        // Must come before the deaths, since a stored level is what brings up the revive screen.
        // The other two cases skip it and so reach the lose screen.
        if (c.then == Then::Revived) {
            CheckpointTrigger* checkpoint = Find<CheckpointTrigger>(level);
            ASSERT_NE(checkpoint, nullptr);
            Put(members.front().Get(), checkpoint->transform()->position());
            ASSERT_TRUE(RunUntil([&] { return level->HasRevive(); }, 60));
        }
        LockTriggerBase* door = nullptr;
        for (LockTriggerBase* candidate : level->GetComponentsInChildren<LockTriggerBase>(false))
            if (candidate->gameObject()->GetName() == c.door) door = candidate;
        ASSERT_NE(door, nullptr);
        Put(members.front().Get(), door->transform()->position());
        LockController* locks = level->GetLockController();
        // Waits for the countdown itself, not just for the attempt, so that the crowd dies with a
        // timer running. The lock may still be null on early ticks, hence the test before
        // IsTimerActive.
        ASSERT_TRUE(RunUntil([&] {
            BaseLockController* lock = locks->CurrentLockController();
            return locks->IsAttemptRunning() && lock && lock->IsTimerActive();
        })) << "the lock is being played";
        // The handle shows later whether the lock was destroyed. Its lose type is copied now
        // because the lock will be gone when the finish type is compared.
        engine::Ref<BaseLockController> lock(locks->CurrentLockController());
        const std::string loseType = lock->LoseType();

        for (const auto& member : members)
            if (member && member->IsAlive()) member->GetHealthComponent()->Kill(DamageInfo{});
        // The attempt must have ended after one tick, while the lock object is given a second tick
        // to disappear.
        engine->Tick();
        EXPECT_FALSE(locks->IsAttemptRunning());
        engine->Tick();
        EXPECT_FALSE(lock) << "the lock went with the attempt";

        if (c.then == Then::Revived) {
            ASSERT_TRUE(RunUntil([&] { return Screen<ReviveScreen>() != nullptr; }, 600));
            manager->Revive();
            ScreensManager::Instance()->ShowScreen<GameScreen>();
            ASSERT_TRUE(RunUntil([&] { return Screen<GameScreen>() != nullptr; }, 600));
            EXPECT_EQ(level->GetCameraController()->CurrentCameraType(), "FollowCrowdCamera");
            MobileInputHandler* steering = level->GetCrowdController()->GetCrowdMoveController()->GetMobileInputHandler();
            EXPECT_TRUE(steering->enabled()) << "the revived crowd steers";
            EXPECT_FALSE(door->IsOpening()) << "the door can be tried again";
            Seconds(35); // past the lock's countdown
            EXPECT_EQ(level->CurrentState(), CommonLevelState::Started) << "no lost lock ends the revived level";
        } else {
            ASSERT_TRUE(RunUntil([&] { return Screen<FinishLoseScreen>() != nullptr; }, 600));
            // Called when the attempt is already over, so it must change nothing: the checks below
            // are the same with and without it.
            if (c.then == Then::SolvedLate) locks->SkipCurrentLock();
            Seconds(35);
            EXPECT_NE(Screen<FinishLoseScreen>(), nullptr) << "the lose screen stays";
            EXPECT_EQ(Screen<GameScreen>(), nullptr);
            // An empty lose type gives nothing to compare, so it passes; otherwise the level's
            // finish type must differ from the lock's, as the crowd's death ended the level.
            EXPECT_TRUE(loseType.empty() || level->FinishType != loseType) << "the lock set no finish type";
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

} // namespace
