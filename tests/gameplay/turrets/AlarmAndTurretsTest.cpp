// The alarm, turrets and bullets over the game's content pack (its game states and screens) and
// a level built in code: alarm rays and the revive that re-arms them, the turret's sweep, its
// blind fire while sliding, aiming through the vision's calm-down, and what a bullet does with
// what it meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QvSourceDir.h"
#include "core/pools/PoolUtils.h"
#include "core/state/GameStateManager.h"
#include "gameplay/alarm/AlarmController.h"
#include "gameplay/alarm/AlarmTrigger.h"
#include "gameplay/characters/EnemyCharacter.h"
#include "gameplay/triggers/MainCurrencyTrigger.h"
#include "gameplay/triggers/TrapLevelFixture.h"
#include "gameplay/turrets/BulletBase.h"
#include "gameplay/turrets/Turret.h"
#include "gameplay/vision/ObstacleVision.h"
#include "platform/assets/Content.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;
using engine::Vector3;

namespace {

// Builds rays, an alarm, turrets and bullets in code inside the level fixture's level. The helpers
// only create and wire objects. A test then starts the level through StartLevel, or through
// l.Initialize and l.manager->StartLevel apart, and lets time pass with Frames and Seconds before
// it reads the results.
class AlarmAndTurretsTest : public qvtest::TrapLevelFixture {
protected:
    void SetUp() override {
        std::string error;
        // A failed ASSERT leaves SetUp here, so the level fixture is never set up; gtest then
        // skips the test body but still runs TearDown.
        ASSERT_TRUE(engine::Content::Open(std::string(QV_SOURCE_DIR) + "/content", error)) << error;
        // The content pack is opened before the level fixture is set up and closed after it is
        // torn down, so the pack outlives everything built over it.
        TrapLevelFixture::SetUp();
        (void)ScreensManager::Instance();
        (void)GameStateManager::Instance();
    }
    void TearDown() override {
        TrapLevelFixture::TearDown();
        engine::Content::Close();
    }
    // Initializing and starting are two steps: the sliding turret's test calls them apart to look
    // at a turret that is initialized but not yet in play.
    void StartLevel() {
        l.Initialize();
        l.manager->StartLevel();
        Frames(2);
    }

    // A ray with `drops` drop points.
    AlarmTrigger* Ray(const std::string& name, Vector3 position, int drops) {
        auto* ray = Volume<AlarmTrigger>(name, position, {6, 2, 1});
        engine::GameObject* root = engine::GameObject::Create(name + "Drops");
        root->transform()->SetParent(l.level->transform(), false);
        for (int i = 0; i < drops; ++i) {
            engine::GameObject* point = engine::GameObject::Create("Drop");
            point->transform()->SetParent(root->transform(), false);
            // The points are spread two units apart, 5 above and 10 beyond the ray. For the ray at
            // (0, 1, 0) with two drops they land at (0, 6, 10) and (2, 6, 10).
            point->transform()->SetPosition(position + Vector3(float(i) * 2, 5, 10));
        }
        // The ray gets the root, not a count: the number of enemies it drops follows from the
        // points under that root.
        ray->_spawnEnemiesRoot = root->transform();
        return ray;
    }

    AlarmController* Alarm() {
        engine::GameObject* go = engine::GameObject::Create("Alarm");
        go->transform()->SetParent(l.level->transform(), false);
        auto* alarm = go->AddComponent<AlarmController>();
        qvtest::CharacterSpec desc;
        desc.name = "DroppedEnemy";
        desc.enemy = true;
        desc.team = CharacterTeam::Enemy;
        desc.withAnimator = false;
        // The template does not count among the level's characters: the ray test finds four, which
        // are its member and three dropped enemies.
        qvtest::CharacterParts enemy = qvtest::MakeCharacter(nullptr, desc);
        enemy.go()->SetActive(false);
        // A template kept in the scene: not owned by the field.
        alarm->_enemyCharacterTemplate = std::shared_ptr<EnemyCharacter>(std::shared_ptr<void>(), dynamic_cast<EnemyCharacter*>(enemy.character));
        l.level->_alarmController = alarm;
        return alarm;
    }

    ObstacleVision* Vision(engine::Transform* head, float fov, float reach) {
        engine::GameObject* go = engine::GameObject::Create("Vision");
        // Switched off before the components are added, so none of them runs with fields still
        // unset.
        go->SetActive(false);
        go->AddComponent<engine::MeshFilter>();
        auto* vision = go->AddComponent<ObstacleVision>();
        vision->_meshRenderer = go->AddComponent<engine::MeshRenderer>();
        vision->_target = head;
        vision->_currentObstacle = head;
        vision->_fovAngle = fov;
        vision->_distanceToAttack = reach;
        // One second of calm-down after a lost target; the waits of 1.2 and 1.5 s in the test of
        // the calm-down are chosen to outlast it.
        vision->_delayAfterTargeting = 1;
        return vision;
    }

    // A turret whose components start once everything is wired, as a template's would.
    Turret* MakeTurret(TurretState state, Vector3 position, float recharge = 0.5f) {
        engine::GameObject* go = engine::GameObject::Create("Turret");
        // The turret is returned switched off, so a test can still set fields such as _angle and
        // _rotationTime before it activates the object itself.
        go->SetActive(false);
        go->transform()->SetParent(l.level->transform(), false);
        go->transform()->SetPosition(position);
        auto* turret = go->AddComponent<Turret>();
        turret->_stateMoving = state;
        turret->_rechargeDuration = recharge;
        // Body, muzzle and the vision's head are all the turret's own transform, so turning that
        // one object turns the aim, the shots and the cone together.
        turret->_body = go->transform();
        turret->_spawnBulletPoint = go->transform();
        ObstacleVision* vision = Vision(go->transform(), 90, 6);
        vision->transform()->SetParent(go->transform(), false);
        turret->_obstacleVision = vision;
        // Non-owning like the alarm's enemy template: the scene keeps the bullet, the field only
        // points to it.
        turret->_bulletTemplate = std::shared_ptr<BulletBase>(std::shared_ptr<void>(), BulletTemplate(20));
        return turret;
    }

    // A bullet template: switched off, a solid sphere on a body without gravity, moved by its script.
    DirectionalBullet* BulletTemplate(float speed) {
        engine::GameObject* go = engine::GameObject::Create("Bullet");
        go->SetActive(false);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.1f;
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto* bullet = go->AddComponent<DirectionalBullet>();
        bullet->_speed = speed;
        bullet->_rigidbody = body;
        // The character case of BulletMeets expects exactly this loss of health, so a second hit
        // would show as 6.
        bullet->_damageInfo.Damage = 3;
        // At speed 20 a lifetime of 2 s allows 40 units of flight, which falls short of the member
        // that BulletMeets parks at z = 50.
        bullet->_lifeTime = 2;
        return bullet;
    }
};

TEST_F(AlarmAndTurretsTest, TwoRaysDropTheirEnemiesAndOneReviveRemovesThemAndReArmsBoth) {
    auto member = Character("M", {0, 0, -10});
    AlarmController* alarm = Alarm();
    AlarmTrigger* first = Ray("First", {0, 1, 0}, 2);
    AlarmTrigger* second = Ray("Second", {0, 1, 20}, 1);
    StartLevel();
    // Saved before either ray is crossed, so the checkpoint applied later leads back to a level
    // without dropped enemies and with both rays armed.
    l.manager->SaveLevel();
    const std::size_t enemiesBefore = l.level->Team(CharacterTeam::Enemy).size();

    MoveTo(member, {0, 0, 0});
    EXPECT_FALSE(first->CanAlarm());
    EXPECT_EQ(alarm->CreatedSpecCharacters().size(), 2u);
    EXPECT_EQ(l.level->FinishType, "camera_lose");
    // The member has to leave the ray and enter again; standing still inside it would not be a
    // second crossing.
    MoveTo(member, {0, 0, -10});
    MoveTo(member, {0, 0, 0});
    EXPECT_EQ(alarm->CreatedSpecCharacters().size(), 2u) << "a ray crossed again while the alarm sounds does nothing";
    // Each ray has its own armed state: the first one's alarm does not block the second, whose
    // single drop point brings the total to 2 + 1 = 3.
    MoveTo(member, {0, 0, 20});
    ASSERT_EQ(alarm->CreatedSpecCharacters().size(), 3u);
    // A copy of the references, because the revive empties the controller's own list and the test
    // still has to follow these three enemies.
    std::vector<engine::Ref<EnemyCharacter>> dropped = alarm->CreatedSpecCharacters();
    EXPECT_EQ(l.level->Team(CharacterTeam::Enemy).size(), enemiesBefore) << "dropped enemies are in no team list";
    EXPECT_EQ(l.level->Characters().size(), 4u) << "but they are the level's characters";

    l.level->ApplyCheckpointData();
    EXPECT_TRUE(alarm->CreatedSpecCharacters().empty());
    for (const auto& enemy : dropped) {
        // Straight after the revive an enemy may still exist as an object, but then it must
        // already be disposed; its destruction is only required after the next frame.
        ASSERT_TRUE(enemy.Get() == nullptr || enemy->IsDisposed()) << "disposed as it goes";
    }
    Frames(1);
    for (const auto& enemy : dropped) EXPECT_FALSE(enemy) << "destroyed";
    EXPECT_EQ(l.level->Characters().size(), 1u);
    EXPECT_TRUE(first->CanAlarm());
    EXPECT_TRUE(second->CanAlarm());
}

TEST_F(AlarmAndTurretsTest, ARotatingTurretSweepsToPlusHalfItsAngleFirstThenToMinusHalf) {
    Turret* turret = MakeTurret(TurretState::Rotate, {30, 0, 0});
    // A full angle of 90 means 45 degrees to each side of the starting heading.
    turret->_angle = 90;
    turret->_rotationTime = 1;
    turret->gameObject()->SetActive(true);
    StartLevel();
    EXPECT_NEAR(turret->RightAngle().y, 45.f, 1e-3f);
    EXPECT_NEAR(turret->LeftAngle().y, -45.f, 1e-3f);
    // The heading's extremes over two sweeps, and which came first.
    float most = -2, least = 2;
    int mostFrame = 0, leastFrame = 0;
    for (int frame = 0; frame < 130; ++frame) {
        Frames(1);
        const float x = turret->transform()->forward().x;
        // The strict comparison keeps the first frame on which an extreme was reached, and the
        // comma puts both assignments under the one condition.
        if (x > most) most = x, mostFrame = frame;
        if (x < least) least = x, leastFrame = frame;
    }
    // The x of the forward vector is the sine of the heading, about 0.707 at 45 degrees. The
    // tolerance is wide because the heading is sampled once a frame and may miss the exact turning
    // point.
    EXPECT_NEAR(most, std::sin(glm::radians(45.f)), 2e-2f);
    EXPECT_NEAR(least, -std::sin(glm::radians(45.f)), 2e-2f);
    EXPECT_LT(mostFrame, leastFrame) << "the first sweep goes to +45";
}

TEST_F(AlarmAndTurretsTest, ASlidingTurretFiresAtItsRateOnlyWhileTheGameIsPlayed) {
    Turret* turret = MakeTurret(TurretState::Move, {30, 0, 0}, 0.5f);
    turret->gameObject()->SetActive(true);
    // Initialized but not started, so the second that passes here is not play.
    l.Initialize();
    Seconds(1);
    EXPECT_EQ(turret->ShotsFired(), 0) << "no blind fire in the menu";
    l.manager->StartLevel();
    Frames(1);
    EXPECT_EQ(turret->ShotsFired(), 1) << "fires on the first frame of play";
    Seconds(2);
    // One shot at the start and one at each of 0.5, 1, 1.5 and 2 s make five.
    EXPECT_EQ(turret->ShotsFired(), 5) << "then every recharge";
}

TEST_F(AlarmAndTurretsTest, ATurretThatFindsItsTargetAgainDuringTheCalmDownKeepsAiming) {
    // A recharge of 10 s is longer than the whole test, which keeps repeated fire out of the
    // picture.
    Turret* turret = MakeTurret(TurretState::LoopRotate, {0, 0, 0}, 10);
    turret->gameObject()->SetActive(true);
    // At 30 units the member is beyond the vision's reach of 6, so the turret starts out spinning.
    auto member = Character("M", {30, 0, 0});
    StartLevel();
    ObstacleVision* vision = turret->_obstacleVision.Get();
    // The spinning turret comes round to the member.
    member.go()->transform()->SetPosition({0, 0, 4});
    // The spin has turned the turret by an unknown amount; zero angles point it along +z, straight
    // at the member 4 units ahead.
    turret->transform()->SetEulerAngles({0, 0, 0});
    Frames(2);
    ASSERT_TRUE(turret->IsTargeting());
    EXPECT_FALSE(turret->IsLoopRotate()) << "aiming stops the spin";

    // Out of reach: the target is lost, the turret holds still through the calm-down.
    member.go()->transform()->SetPosition({0, 0, 30});
    Frames(2);
    EXPECT_FALSE(vision->IsFoundTarget());
    EXPECT_TRUE(turret->IsTargeting()) << "held still, no target";
    EXPECT_EQ(turret->TargetCharacter(), nullptr);
    // Back in sight before the calm-down ends: found again.
    member.go()->transform()->SetPosition({0, 0, 4});
    turret->transform()->SetEulerAngles({0, 0, 0});
    Frames(2);
    ASSERT_TRUE(vision->IsFoundTarget());
    Seconds(1.2f); // the first loss's calm-down fires now
    EXPECT_TRUE(turret->IsTargeting()) << "it keeps aiming at the target found again";
    EXPECT_EQ(turret->TargetCharacter(), member.character);
    EXPECT_FALSE(turret->IsLoopRotate());

    member.go()->transform()->SetPosition({0, 0, 30});
    // Longer than the calm-down of 1 s, and this time the member stays out of reach until it ends.
    Seconds(1.5f);
    EXPECT_FALSE(turret->IsTargeting());
    EXPECT_TRUE(turret->IsLoopRotate()) << "spins again after a calm-down with nobody in sight";
}

TEST_F(AlarmAndTurretsTest, ATurretStopsWithItsLevelsDisposal) {
    Turret* turret = MakeTurret(TurretState::Move, {30, 0, 0}, 0.5f);
    turret->gameObject()->SetActive(true);
    StartLevel();
    Seconds(1);
    const int shots = turret->ShotsFired();
    // Without at least one shot the final comparison would pass for a turret that never fires.
    ASSERT_GT(shots, 0);
    ASSERT_TRUE(turret->CurrentTweener().IsActive());
    l.level->Dispose();
    EXPECT_FALSE(turret->CurrentTweener().IsActive()) << "the slide is killed";
    EXPECT_FALSE(turret->_obstacleVision->enabled()) << "its vision is disposed";
    // Two recharges long, so a turret still running would add shots.
    Seconds(1);
    EXPECT_EQ(turret->ShotsFired(), shots) << "no more shots";
}

TEST_F(AlarmAndTurretsTest, AProjectileIsThrownOnceAtTheStartOfEachUse) {
    StartLevel();
    engine::GameObject* go = engine::GameObject::Create("Shell");
    go->SetActive(false);
    go->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto* shell = go->AddComponent<ProjectileBullet>();
    shell->_rigidbody = body;
    shell->_force = 4;
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        // The second pass takes a bullet after the first was returned, so it also shows that no
        // speed is left over: a push added to the old 4 would read 8.
        auto* bullet = PoolUtils::GetFromPool<BulletBase>(shell, Vector3(0, 10 + use * 10.f, 0),
                                                          engine::math::LookRotation(Vector3(1, 0, 0)));
        ASSERT_NE(bullet, nullptr);
        bullet->gameObject()->SetActive(true);
        bullet->ResetFlight();
        Seconds(0.2f);
        // Without gravity one push leaves the speed at 4; a push repeated on later frames would
        // have raised it well above that within 0.2 s.
        EXPECT_NEAR(bullet->_rigidbody->velocity().x, 4.f, 1e-2f) << "one push along its forward";
        EXPECT_NEAR(bullet->_rigidbody->velocity().z, 0.f, 1e-3f);
        bullet->DestroyBullet();
        EXPECT_FALSE(bullet->gameObject()->activeSelf());
    }
}

// One thing placed in the bullet's way and what must follow: whether the bullet is back within
// half a second, and how much health the member has lost by then.
struct BulletCase {
    std::string name;
    std::string obstacle; // "pickup", "wall", "character", "nothing"
    bool returnedSoon;
    float damage;
};

class BulletMeets : public AlarmAndTurretsTest, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(BulletMeets, FliesOnOrGoesBackToItsPool) {
    const BulletCase c = GetParam();
    auto member = Character("M", {0, 0, 50});
    StartLevel();
    // Obstacles stand 3 units ahead of the muzzle, which a bullet at speed 20 reaches in 0.15 s.
    // The value "nothing" matches no branch and leaves the path free.
    if (c.obstacle == "pickup") Volume<MainCurrencyTrigger>("Coin", {0, 1, 3});
    if (c.obstacle == "wall") Box("Wall", {0, 1, 3}, {4, 4, 0.5f}, false);
    if (c.obstacle == "character") member.go()->transform()->SetPosition({0, 0, 3});
    Frames(2);

    DirectionalBullet* source = BulletTemplate(20);
    auto* bullet = PoolUtils::GetFromPool<BulletBase>(source, Vector3(0, 1, 0), engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(bullet, nullptr);
    bullet->gameObject()->SetActive(true);
    bullet->ResetFlight();
    Seconds(0.5f);
    EXPECT_EQ(!bullet->IsInFlight(), c.returnedSoon) << "after 0.5 s";
    EXPECT_FLOAT_EQ(member.health->StartHealth() - member.health->CurrentHealth(), c.damage) << "one hit at most";
    // Together with the half second before, 2.5 s have passed, more than the lifetime of 2 s.
    Seconds(2);
    EXPECT_FALSE(bullet->IsInFlight()) << "every bullet is back within its lifetime";
    EXPECT_FALSE(bullet->gameObject()->activeSelf());

    // Taken again, the same bullet starts at rest from its new muzzle.
    auto* again = PoolUtils::GetFromPool<BulletBase>(source, Vector3(100, 1, 0), engine::Quaternion(1, 0, 0, 0));
    // The pool hands out the returned instance instead of a new copy, which is why the velocity
    // can be read through the old pointer below.
    EXPECT_EQ(again, bullet);
    again->ResetFlight();
    EXPECT_FLOAT_EQ(again->Age(), 0);
    EXPECT_FLOAT_EQ(again->Travelled(), 0);
    EXPECT_EQ(bullet->_rigidbody->velocity(), Vector3(0));
}

// Only the wall and the character end the flight early. The pickup and the empty path leave the
// bullet flying at 0.5 s, when it has covered about 10 units. Each case's name becomes part of the
// gtest name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BulletMeets,
                         ::testing::Values(BulletCase{"PickupTriggerFliesOn", "pickup", false, 0},
                                           BulletCase{"WallReturnsIt", "wall", true, 0},
                                           BulletCase{"CharacterTakesOneHit", "character", true, 3},
                                           BulletCase{"NothingUntilItsLifetime", "nothing", false, 0}),
                         [](const auto& info) { return info.param.name; });

} // namespace
