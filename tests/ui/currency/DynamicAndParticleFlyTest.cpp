// The dynamic and particle currency flies with the screens manager's UI block: staggered
// pooled objects and their per-play callbacks, a hide that ends every play, the particle effect
// whose last particle ends the play, the homing's steering, and the Default block a play asked
// for held until the last blocking play has ended.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/currency/CurrencyCustomFly.h"
#include "ui/currency/CurrencyFixture.h"
#include "ui/currency/CurrencyParticleFly.h"
#include "ui/currency/DynamicCurrencyFly.h"
#include "ui/screens/ScreensManager.h"
#include "ui/tweens/movement/MoveUiTweenSettings.h"

using namespace qv;
using engine::GameObject;

namespace {

// The move time of each dynamic fly object. The waits below are worked out from it, some written
// as plain numbers such as 0.35, so changing it means reworking those waits too.
constexpr float kMove = 0.3f;

// Sets up a dynamic fly in code, starts plays on it and records their callbacks in one shared log.
// Because the log keeps order across plays, a test can compare the whole sequence of two
// overlapping plays with a single expected list.
class OtherFlies : public qvtest::CurrencyFixture {
protected:
    // The manager is fetched only after the base set-up has run. A failed assertion here stops the
    // test body from running, so the tests use the pointer without checking it again.
    void SetUp() override {
        CurrencyFixture::SetUp();
        screens = ScreensManager::Instance();
        ASSERT_NE(screens, nullptr);
    }
    // Looks at the Default bit alone, so other block types held at the same time neither hide it
    // nor count as it.
    bool Blocked() const { return HasAny(screens->CurrentBlockType(), ScreenBlockType::Default); }

    // A dynamic fly whose objects move along an anchored move of kMove seconds, the first tween
    // taking the stagger.
    DynamicCurrencyAnimationController* MakeDynamicFly(int count, float spawnDelay) {
        // The flying object is put together from a tween holder and the currency component that
        // drives it. Both must sit on the same object, since the settings carry only the
        // component.
        GameObject* templateObject = engine::RectTransform::Create("FlyingKey")->gameObject();
        auto* dynamic = templateObject->AddComponent<DynamicUiElement>();
        auto move = std::make_shared<AnchoredMoveUiTweenSettings>();
        move->Duration = kMove;
        move->IsUnscaled = true;
        dynamic->AnimationsSettings().push_back(move);
        auto* object = templateObject->AddComponent<DynamicCurrencyUiObject>();
        object->_dynamic = dynamic;
        // The delay and the move both point at index 0, the only tween in the list. The stagger is
        // therefore added in front of the move itself: with a spawn delay of 0.2, the third object
        // waits 0.4 s and lands at 0.7 s.
        object->_delayIndex = 0;
        object->_moveIndexes = {0};
        templateObject->SetActive(false);

        // The panel serves as the spawn root and also holds the icon, so the icon is child 0 and
        // the first flying object becomes child 1. A test below relies on that order.
        GameObject* panel = engine::RectTransform::Create("KeysPanel")->gameObject();
        icon = engine::RectTransform::Create("Icon", panel->transform());
        auto settings = engine::ScriptableObject::CreateInstance<DynamicCurrencyAnimationSettings>();
        settings->UiElement = object;
        settings->SpawnCount = count;
        settings->SpawnDelay = spawnDelay;
        auto* fly = panel->AddComponent<DynamicCurrencyAnimationController>();
        fly->SetSpawnCurrencyRoot(panel->transform());
        fly->SetTargetCurrencyPoint(icon);
        fly->_animationInfo = settings;
        // Create comes last, once the root, the target and the settings are all in place.
        fly->Create();
        return fly;
    }
    // Plays and writes the callbacks' moments into the log under the play's name.
    void Play(CurrencyAnimationControllerBase* fly, const std::string& name, bool block = false, int overrideCount = -1) {
        // Leaving overrideCount at -1 keeps the count from the settings. Zero is a real override
        // and means a play with nothing to fly, which is why the check is for zero or more.
        CurrencyAnimationSpawnInfo info;
        info.IsAnchoredPosition = true;
        info.SpawnPosition = {-200, -300, 0};
        info.ShouldBlockUi = block;
        if (overrideCount >= 0) {
            info.ShouldOverrideSpawnCount = true;
            info.OverridenSpawnCount = overrideCount;
        }
        // The end callback samples the block at the moment it runs, so the log shows whether the
        // block was already lifted by then. The name is captured by value because the callbacks
        // can run long after this call has returned.
        fly->Play(
            info, [this, name] { log.push_back(name + " end" + (Blocked() ? " blocked" : "")); },
            [this, name] { log.push_back(name + " first"); });
    }

    ScreensManager* screens = nullptr;
    // Null until MakeDynamicFly has run; it belongs to the last fly made.
    engine::RectTransform* icon = nullptr;
    std::vector<std::string> log;
};

// Two plays overlap on one controller, and the second is shorter, so it finishes while the first
// still has an object in the air. This shows that landings are counted per play and not per
// controller.
TEST_F(OtherFlies, DynamicFlyStaggersItsObjectsAndEachPlayEndsOnceWithItsOwnCallbacks) {
    engine::Time::SetTimeScale(0); // the objects move on real time
    DynamicCurrencyAnimationController* fly = MakeDynamicFly(3, 0.2f);
    Play(fly, "A");
    // Counts the objects still to land, summed over the controller, so it falls by one with each
    // arrival.
    EXPECT_EQ(fly->TargetCount(), 3);
    // Arrivals at 0.3, 0.5 and 0.7 s.
    Seconds(0.35);
    EXPECT_EQ(log, (std::vector<std::string>{"A first"}));
    EXPECT_EQ(fly->TargetCount(), 2);
    Play(fly, "B", false, 1); // arrives at 0.65 s
    // The clock is now at 0.55 s. A's second object landed at 0.5 s, but a landing that is neither
    // the first nor the last of its play calls nothing back.
    Seconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"A first"})) << "A's second object at 0.5 s";
    // At 0.67 s B's only object has landed, at 0.65 s, and it counts as both first and last, so
    // the two callbacks come together. A's third object is not due until 0.7 s.
    Seconds(0.12);
    EXPECT_EQ(log, (std::vector<std::string>{"A first", "B first", "B end"}));
    // At 0.77 s A's last object is down as well, and nothing is left to land.
    Seconds(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A first", "B first", "B end", "A end"}));
    EXPECT_EQ(fly->TargetCount(), 0);
    // A further second with nothing in flight would expose a callback that came late or twice.
    Seconds(1);
    EXPECT_EQ(log.size(), 4u) << "each callback once";
}

// Follows a single object from the spawn point to its landing. Holding on to the same pointer
// throughout shows that the object is switched off after the flight and not destroyed.
TEST_F(OtherFlies, DynamicFlyObjectsGetTheSpawnAndTargetPointsAndGoBackToTheirPool) {
    DynamicCurrencyAnimationController* fly = MakeDynamicFly(1, 0);
    // Puts the target well away from the spawn point at (-200, -300), so that an object starting
    // in the wrong place would be noticed.
    icon->SetPosition({0, 0, 0});
    Play(fly, "A");
    ASSERT_EQ(fly->SpawnCurrencyRoot()->childCount(), 2) << "the icon and one flying object";
    auto* flying = dynamic_cast<engine::RectTransform*>(fly->SpawnCurrencyRoot()->GetChild(1));
    ASSERT_NE(flying, nullptr);
    // After one frame the move has barely begun. The tolerance of 20 allows for that short
    // distance, while the target's side of the path is still far outside it.
    Frames(1);
    EXPECT_NEAR(flying->anchoredPosition().x, -200, 20) << "starts at the spawn point";
    Seconds(kMove + 0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"A first", "A end"}));
    EXPECT_FALSE(flying->gameObject()->activeSelf()) << "back in its pool";
}

// Hides the fly before anything has landed. Each play still owes both callbacks, and they are
// given during the call, play by play in the order the plays were started.
TEST_F(OtherFlies, HidingADynamicFlyEndsEveryPlayAtOnceAndNothingAfter) {
    DynamicCurrencyAnimationController* fly = MakeDynamicFly(3, 0.2f);
    Play(fly, "A", true);
    Play(fly, "B");
    EXPECT_TRUE(Blocked());
    fly->Hide();
    // A's end carries no blocked mark, so the block was lifted before that callback ran, just as
    // when a play finishes by itself.
    EXPECT_EQ(log, (std::vector<std::string>{"A first", "A end", "B first", "B end"}));
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(fly->TargetCount(), 0);
    // The last landing would have been at 0.7 s, so 1.5 s covers all six flights that were cut
    // short.
    Seconds(1.5);
    EXPECT_EQ(log.size(), 4u);
}

// The block is shared by the blocking plays of a controller. It has to outlast the first of them
// to finish, and go with the last.
TEST_F(OtherFlies, TheBlockIsHeldUntilTheLastBlockingPlayEndsAndNeverLeftBehind) {
    DynamicCurrencyAnimationController* fly = MakeDynamicFly(1, 0);
    // Nothing to fly: released at once, before the end callback runs.
    Play(fly, "Empty", true, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Empty first", "Empty end"}));
    EXPECT_FALSE(Blocked());

    log.clear();
    Play(fly, "A", true);
    Seconds(0.1);
    // B starts at 0.1 s and lands at 0.4 s, while A lands at 0.3 s. The next check falls at 0.35
    // s, between the two landings, and the one after it at 0.55 s, when both are down.
    Play(fly, "B", true);
    Seconds(kMove - 0.05); // A has landed, B still flies
    // Here A's end is marked as blocked because B still holds the block when the callback runs.
    EXPECT_EQ(log, (std::vector<std::string>{"A first", "A end blocked"}));
    EXPECT_TRUE(Blocked()) << "B still holds the block";
    Seconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"A first", "A end blocked", "B first", "B end"}));
    EXPECT_FALSE(Blocked());

    // A controller destroyed while a blocking play flies leaves no block behind.
    log.clear();
    Play(fly, "C", true);
    EXPECT_TRUE(Blocked());
    // Nobody calls Hide here, so the controller has to give the block back as part of its own
    // destruction.
    engine::Destroy(fly->gameObject());
    Frames(1);
    EXPECT_FALSE(Blocked());
}

// The block works the same way for this other kind of fly, which shares the Play helper through
// the common base class.
TEST_F(OtherFlies, CustomFlyTakesTheBlockForItsPlay) {
    GameObject* panel = engine::RectTransform::Create("MoneyPanel")->gameObject();
    auto* coin = engine::RectTransform::Create("Coin")->gameObject()->AddComponent<CurrencyUiObject>();
    auto settings = engine::ScriptableObject::CreateInstance<CurrencyCustomFlyAnimationSettings>();
    settings->CurrencyTemplate = coin;
    settings->CurrencyObjectsCount = 2;
    // Two coins are pushed 0.1 s apart for 0.2 s each. At 0.25 s only the first has arrived, so
    // the block must still be held; by 0.45 s both have.
    settings->PushDuration = 0.2f;
    settings->DelayBetweenPushObjects = 0.1f;
    auto* fly = panel->AddComponent<CurrencyCustomFlyAnimationController>();
    fly->SetSpawnCurrencyRoot(panel->transform());
    fly->SetTargetCurrencyPoint(engine::RectTransform::Create("Icon", panel->transform()));
    fly->_animationInfo = settings;
    fly->Create();
    Play(fly, "A", true);
    EXPECT_TRUE(Blocked());
    Seconds(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"A first"}));
    EXPECT_TRUE(Blocked());
    Seconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"A first", "A end"})) << "released just before the end callback";
    EXPECT_FALSE(Blocked());
}

// ---- the particle fly ----

class ParticleFly : public OtherFlies {
protected:
    // A burst of five particles living half a second, with homing, kept switched off as an
    // effect template is.
    CurrencyParticle* MakeParticleTemplate() {
        // The object is switched off before the particle system is added, so the template itself
        // emits nothing.
        GameObject* go = GameObject::Create("CoinBurst");
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.duration = 0.1f;
        // A looping system would go on making particles, and the play would have no last one to
        // end on.
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        // With no speed of their own, the particles can only get their velocity from the homing,
        // which is what the steering check reads.
        ps->main.startSpeed = 0;
        ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        // With no steady emission, the burst is the only source, and the number alive is exactly
        // five.
        ps->emission.rateOverTime = 0;
        ps->emission.bursts.push_back({0.f, 5, 1, 0.01f});
        auto* homing = go->AddComponent<ParticleHoming>();
        auto* particle = go->AddComponent<CurrencyParticle>();
        particle->_particleHoming = homing;
        particle->_mainParticle = ps;
        return particle;
    }
    // The spawned copy: the active one (the template stays switched off).
    ParticleHoming* SpawnedHoming() const {
        // The spawned copy may sit under a scene root (the pool's or the spawn root).
        for (GameObject* root : engine->Scenes().GetActiveScene()->GetRootGameObjects())
            for (ParticleHoming* homing : root->GetComponentsInChildren<ParticleHoming>(false))
                if (homing->gameObject()->activeInHierarchy()) return homing;
        // Null means no active effect exists, so callers assert on the result before using it.
        return nullptr;
    }
};

// Callbacks of this fly depend on the particles' lives: nothing is logged while they are in the
// air, and both first and end come once they have died out.
TEST_F(ParticleFly, TheEffectFliesFromTheSpawnPointAndItsLastParticleEndsThePlay) {
    GameObject* panel = GameObject::Create("MoneyPanel");
    auto* target = GameObject::Create("Icon")->transform();
    // The target lies above the spawn point, y 100 against -50, so correct steering must give a
    // positive vertical speed.
    target->SetPosition({0, 100, 0});
    auto settings = engine::ScriptableObject::CreateInstance<CurrencyParticleAnimationSettings>();
    settings->Particle = MakeParticleTemplate();
    auto* fly = panel->AddComponent<CurrencyParticleAnimationController>();
    fly->_particleSpawner = panel->AddComponent<EffectSpawner>();
    fly->SetTargetCurrencyPoint(target);
    fly->_animationInfo = settings;
    fly->Create();

    CurrencyAnimationSpawnInfo info;
    // The depth of 7 is there to be dropped: the effect is expected at z 0, since this play does
    // not ask to keep it.
    info.SpawnPosition = {40, -50, 7};
    info.ShouldBlockUi = true;
    fly->Play(info, [&] { log.push_back(std::string("end") + (Blocked() ? " blocked" : "")); }, [&] { log.push_back("first"); });
    EXPECT_TRUE(Blocked());
    // A few frames let the burst go off and the homing steer, while staying far below the
    // particles' half second of life.
    Frames(3);
    ParticleHoming* homing = SpawnedHoming();
    ASSERT_NE(homing, nullptr);
    EXPECT_EQ(homing->Target(), target);
    EXPECT_EQ(homing->transform()->position(), engine::Vector3(40, -50, 0)) << "z set to 0 unless asked to keep it";
    EXPECT_EQ(homing->AliveParticles(), 5);
    const engine::Particle& p = homing->Particles().front();
    EXPECT_GT(p.velocity.y, 0) << "steered toward the target above";
    EXPECT_TRUE(log.empty());

    // Outlasts the 0.5 s lifetime, so all five particles are gone.
    Seconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "end"})) << "the block is lifted before the end callback";
    EXPECT_FALSE(Blocked());
}

// A play that cannot start must not leave its caller waiting or the screen blocked. Both callbacks
// arrive before Play returns, with no frame in between.
TEST_F(ParticleFly, WithoutParticleSettingsOrAnEffectNothingFliesAndTheCallerHearsAtOnce) {
    GameObject* panel = GameObject::Create("MoneyPanel");
    auto* fly = panel->AddComponent<CurrencyParticleAnimationController>();
    // These settings belong to the custom fly, so the particle fly finds no effect in them.
    fly->_animationInfo = engine::ScriptableObject::CreateInstance<CurrencyCustomFlyAnimationSettings>();
    fly->Create();
    Play(fly, "Wrong", true);
    EXPECT_EQ(log, (std::vector<std::string>{"Wrong first", "Wrong end"}));
    EXPECT_FALSE(Blocked());
}

// The play must also end when its effect disappears from outside, for then no last particle will
// ever report.
TEST_F(ParticleFly, AnEffectTakenAwayBeforeItsParticlesAreGoneStillEndsThePlay) {
    GameObject* panel = GameObject::Create("MoneyPanel");
    auto settings = engine::ScriptableObject::CreateInstance<CurrencyParticleAnimationSettings>();
    settings->Particle = MakeParticleTemplate();
    auto* fly = panel->AddComponent<CurrencyParticleAnimationController>();
    fly->_particleSpawner = panel->AddComponent<EffectSpawner>();
    fly->SetTargetCurrencyPoint(GameObject::Create("Icon")->transform());
    fly->_animationInfo = settings;
    fly->Create();
    Play(fly, "A", true);
    // Two frames are far less than the particles' 0.5 s, so the end logged below can only come
    // from the destruction.
    Frames(2);
    ParticleHoming* homing = SpawnedHoming();
    ASSERT_NE(homing, nullptr);
    engine::Destroy(homing->gameObject());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A first", "A end"}));
    EXPECT_FALSE(Blocked());
}

// Checks the steering by itself, on one particle placed by hand, with no spawner or currency fly
// involved.
TEST_F(ParticleFly, HomingTurnsAboutASixthOfTheWayPerFrameAndLimitsTheSpeed) {
    GameObject* go = GameObject::Create("Homing");
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // The system must not emit by itself, and the lifetime of 10 s keeps the particle alive
    // through a case.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 10;
    ps->main.startSpeed = 0;
    // In world space the particle's position and the target's are in the same coordinates, so the
    // expected angles can be read straight from the table.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    auto* homing = go->AddComponent<ParticleHoming>();
    auto* target = GameObject::Create("Target")->transform();
    homing->SetTarget(target);
    go->SetActive(true);

    struct Case {
        engine::Vector3 position;
        engine::Vector3 velocity;
        engine::Vector3 target;
        // A negative value marks a case with no starting direction, where only the upward start is
        // checked.
        float turnedDegrees; // from the velocity toward the target
        float speed;         // expected length afterwards, 0 to skip
    };
    // In the first case the way to the target is at 90° to the velocity, and a sixth of 90 is the
    // 15° expected. Its speed also climbs from 100 to the limit of 1200 in that single step.
    const Case cases[] = {
        // Far from the target: the steered velocity points at it, 90° away; a sixth of that.
        {{0, -1000, 0}, {100, 0, 0}, {0, 1000, 0}, 15.f, 1200},
        // Straight ahead and too fast: slowed to the limit.
        {{0, 0, 0}, {5000, 0, 0}, {100000, 0, 0}, 0.f, 1200},
        // At rest: it starts toward the target.
        {{0, 0, 0}, {0, 0, 0}, {0, 50, 0}, -1.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y);
        // Clearing first leaves exactly one particle after the emit, so index 0 is the one under
        // test.
        ps->Clear();
        ps->Emit(1);
        std::vector<engine::Particle> particles;
        ASSERT_EQ(ps->GetParticles(particles), 1);
        particles[0].position = c.position;
        particles[0].velocity = c.velocity;
        // GetParticles filled a separate list, so the changed position and velocity reach the
        // system only when written back.
        ps->SetParticles(particles, 1);
        target->SetPosition(c.target);
        // Called directly with a fixed step, so the result does not depend on the length of a test
        // frame.
        homing->Steer(1.0f / 60.0f);
        ps->GetParticles(particles);
        const engine::Vector3 v = particles[0].velocity;
        if (c.turnedDegrees >= 0) {
            // The dot product of two unit vectors is the cosine of the angle between them.
            // Rounding can push it slightly past 1 for parallel vectors, as in the second case,
            // and acos would then return NaN; hence the clamp.
            const float cosine = glm::dot(glm::normalize(v), glm::normalize(c.velocity));
            EXPECT_NEAR(std::acos(std::clamp(cosine, -1.f, 1.f)) * 180.f / 3.14159265f, c.turnedDegrees, 1.0f);
        } else {
            EXPECT_GT(v.y, 0);
        }
        if (c.speed > 0) EXPECT_NEAR(glm::length(v), c.speed, 0.5f);
        // The limit holds in every case, including the one whose exact speed is not checked.
        EXPECT_LE(glm::length(v), homing->_maxSpeed + 0.01f);
    }
}

} // namespace
