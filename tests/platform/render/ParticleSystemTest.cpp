// Particle systems over time: emission, the end of a non-looping effect on scaled and real
// time, and the play/stop/pause/clear controls over a hierarchy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/HeadlessRenderDriver.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/ParticleSystemRenderer.h"
#include "platform/render/RenderServer.h"
#include "platform/render/renderers/SortingLayer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs short effects through simulated time and checks their state and particle counts at chosen
// moments. MakeEffect builds a system whose natural end is 1.5 seconds after it starts, one second
// of emission plus the half-second life of the last particle, and the tests then alter single
// settings. Seconds advances the engine frame by frame, so state is observed only between frames.
// Time scale and sorting layers are static, and the tests that change them put them back.
class ParticleSystemTest : public qvtest::EngineFixture {
protected:
    // One second of emission at 20 a second, each particle living half a second. With
    // playOnAwake off the system waits for Play.
    ParticleSystem* MakeEffect(const char* name = "Effect", bool playOnAwake = false) {
        GameObject* go = GameObject::Create(name);
        // Kept inactive while the fields are set, so the system wakes with its final settings.
        // Were the object active, the component could wake before playOnAwake had been written.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.duration = 1.f;
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        ps->main.playOnAwake = playOnAwake;
        ps->emission.rateOverTime = 20.f;
        // Wakes the system; with playOnAwake on, it is already playing when MakeEffect returns.
        go->SetActive(true);
        return ps;
    }
    // Counts 60 frames to a second, so 0.75 becomes 45. Rounding keeps a product just below a
    // whole number from losing a frame.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
};

// Runs the same effect under each pairing of clock and time scale, checking it during emission,
// after emission and after the last particle.
TEST_F(ParticleSystemTest, NonLoopingEffectEndsAfterDurationPlusLifetime) {
    struct Case {
        bool unscaled;
        float timeScale;
        bool endsWithinTwoSeconds;
    };
    // Only a scaled effect at time scale 0 stands still. The unscaled one at scale 0 must end just
    // as it does at scale 1.
    const Case cases[] = {{false, 1.f, true}, {true, 0.f, true}, {false, 0.f, false}, {true, 1.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << " scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        ParticleSystem* ps = MakeEffect();
        ps->main.useUnscaledTime = c.unscaled;
        ps->Play();
        EXPECT_TRUE(ps->isPlaying());
        Seconds(0.5);
        if (c.endsWithinTwoSeconds) {
            EXPECT_TRUE(ps->isEmitting());
            // Half a second at 20 a second gives 10; the margin of 1 allows for where a spawn
            // falls against a frame boundary.
            EXPECT_NEAR(ps->particleCount(), 10, 1);
        } else {
            EXPECT_EQ(ps->particleCount(), 0);
        }
        Seconds(0.75); // 1.25 s: emission over, the last particles still alive
        if (c.endsWithinTwoSeconds) {
            EXPECT_FALSE(ps->isEmitting());
            EXPECT_TRUE(ps->isPlaying());
            EXPECT_GT(ps->particleCount(), 0);
        }
        Seconds(0.5); // 1.75 s: the last particle died at 1.5 s
        // The frozen effect has used up none of its duration, so it still counts as playing and
        // alive even though it never held a particle.
        EXPECT_EQ(ps->isPlaying(), !c.endsWithinTwoSeconds);
        EXPECT_EQ(ps->isStopped(), c.endsWithinTwoSeconds);
        EXPECT_EQ(ps->IsEffectAlive(), !c.endsWithinTwoSeconds);
        DestroyImmediate(ps->gameObject());
    }
    Time::SetTimeScale(1.f);
}

// The burst fires 0.25 s into each one-second cycle. At 0.5 s it has fired once, giving 3, and at
// 1.5 s twice, giving 6.
TEST_F(ParticleSystemTest, LoopingEffectKeepsEmittingAndBurstsRepeatEachCycle) {
    ParticleSystem* ps = MakeEffect();
    ps->main.loop = true;
    // Outlasts the 3.5 s of the test, so no death lowers the counts.
    ps->main.startLifetime = 10.f;
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.25f, 3, 1, 0.01f}};
    ps->Play();
    Seconds(0.5);
    EXPECT_EQ(ps->particleCount(), 3);
    Seconds(1.0);
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_TRUE(ps->isPlaying());
    // Lowered while the effect runs with 6 alive. The bursts at 2.25 s and 3.25 s would bring 12,
    // but just one more particle fits.
    ps->main.maxParticles = 7;
    Seconds(2.0);
    EXPECT_EQ(ps->particleCount(), 7) << "the cap holds";
}

TEST_F(ParticleSystemTest, ControlsReachChildrenWhenAsked) {
    ParticleSystem* parent = MakeEffect("Parent");
    ParticleSystem* child = MakeEffect("Child");
    // The controls find the child through the transform hierarchy, so it has to be attached before
    // the first Play.
    child->transform()->SetParent(parent->transform());

    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Without an argument the call includes children, and it reaches the child even though the
    // parent is already playing.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Seconds(0.25);
    // Without live particles the comparison after the pause would hold trivially, 0 against 0.
    ASSERT_GT(child->particleCount(), 0);

    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    const int paused = child->particleCount();
    // Twice the particle lifetime: if ageing went on, every particle counted above would be dead
    // by now.
    Seconds(1.0);
    EXPECT_EQ(child->particleCount(), paused) << "paused particles neither age nor spawn";
    parent->Play();
    EXPECT_TRUE(child->isPlaying());

    // Stopping emission lets live particles finish; stopping with clear ends at once.
    parent->Stop();
    // Between playing and stopped there is a third state: emission has ended but particles are
    // still alive. IsEffectAlive covers it, so code waiting for an effect to finish cannot rely on
    // isPlaying alone.
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(parent->isStopped());
    EXPECT_TRUE(parent->IsEffectAlive());
    // Longer than the 0.5 s lifetime, so even a particle born just before Stop has died.
    Seconds(0.6);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isStopped());

    parent->Play();
    Seconds(0.25);
    parent->Clear();
    EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
    EXPECT_TRUE(parent->isPlaying()) << "clearing does not stop";
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    EXPECT_FALSE(parent->IsEffectAlive());
}

// An effect that has run out starts again when its object is switched off and on, with no Play
// call, as a pooled object needs.
TEST_F(ParticleSystemTest, PlayOnAwakeRestartsAPooledInstanceWhenReactivated) {
    ParticleSystem* ps = MakeEffect("Pooled", true);
    EXPECT_TRUE(ps->isPlaying());
    Seconds(2.0);
    EXPECT_TRUE(ps->isStopped());
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Seconds(0.25);
    EXPECT_GT(ps->particleCount(), 0);
    // Deactivating clears and stops within the call, so nothing from this use is left over at the
    // next activation.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0) << "a deactivated effect keeps no particles";
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, RendererCarriesSortingAndTheDriverCountsLiveParticles) {
    SortingLayer::SetLayers({{0, "Default"}, {1, "Gui"}});
    ParticleSystem* ps = MakeEffect();
    ParticleSystemRenderer* renderer = ps->renderer();
    ASSERT_NE(renderer, nullptr);
    // MakeEffect adds only the particle system, so the renderer came along with it, exactly once.
    EXPECT_EQ(ps->gameObject()->GetComponents<ParticleSystemRenderer>().size(), 1u);
    renderer->sortingLayerID = 1;
    renderer->sortingOrder = 11;
    EXPECT_EQ(renderer->sortingLayerName(), "Gui");
    ps->Play();
    Seconds(0.25);
    auto* driver = RenderServer::Get().DriverAs<HeadlessRenderDriver>();
    // Both numbers describe the last frame, since nothing advances the system between drawing and
    // this check.
    EXPECT_EQ(driver->lastLiveParticles(), ps->particleCount());
    SortingLayer::SetLayers({});
}

// Where a burst's particles start and fly. Without a shape every one starts at the centre and
// flies along the system's forward axis, so a burst is a single dot; a sphere spreads them
// every way from inside it, a cone keeps them within its angle of forward; the shape's centre
// can be lifted off the system's point (an effect spawned on the floor that bursts at a chest).
TEST_F(ParticleSystemTest, AShapeSpreadsABurstOverItsVolumeAndDirections) {
    struct Case {
        const char* name;
        bool enabled;
        ParticleSystemShapeType type;
        float radius, angle;
        Vector3 centre;
    };
    // The row without a shape still carries a radius, an angle and a raised centre, to show that a
    // disabled shape ignores them.
    const Case cases[] = {
        {"no shape", false, ParticleSystemShapeType::Sphere, 1.f, 25.f, Vector3(0, 5, 0)},
        {"sphere", true, ParticleSystemShapeType::Sphere, 0.5f, 25.f, Vector3(0, 1, 0)},
        {"cone", true, ParticleSystemShapeType::Cone, 0.2f, 30.f, Vector3(0)},
        {"cone from a point", true, ParticleSystemShapeType::Cone, 0.f, 30.f, Vector3(0)},
    };
    const Vector3 at(2, 0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = MakeEffect(c.name);
        // Keeps particle positions in world coordinates, so they can be compared directly with the
        // world-space centre below.
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->main.startSpeed = 2.f;
        // Turned to face +X: the cone opens along the world's +X.
        ps->transform()->SetPosition(at);
        // A yaw of 90 degrees turns forward from +Z to +X, so a direction that ignored the
        // system's rotation would show up in the angles measured below.
        ps->transform()->SetEulerAngles({0, 90, 0});
        ps->shape.enabled = c.enabled;
        ps->shape.shapeType = c.type;
        ps->shape.radius = c.radius;
        ps->shape.angle = c.angle;
        ps->shape.position = c.centre;
        // Emits at once with no frame run, so the positions are still the spawn points and have
        // not moved with the velocity.
        ps->Emit(200);
        ASSERT_EQ(ps->particleCount(), 200);
        // For the sphere, (0, 1, 0) becomes (2, 1, 3): the yaw leaves the upward offset alone.
        // Without a shape the centre is the system's own point.
        const Vector3 centre = ps->transform()->TransformPoint(c.enabled ? c.centre : Vector3(0));
        // The bounds start inverted, so the first particle replaces both.
        Vector3 low(1e9f), high(-1e9f), sum(0);
        float widest = 0.f;
        for (const Particle& p : ps->particles()) {
            low = glm::min(low, p.position);
            high = glm::max(high, p.position);
            sum += glm::normalize(p.velocity);
            EXPECT_NEAR(glm::length(p.velocity), 2.f, 1e-4f);
            EXPECT_LE(glm::distance(p.position, centre), c.radius + 1e-4f);
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN; the clamp prevents that.
            const float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(p.velocity), Vector3(1, 0, 0)), -1.f, 1.f)));
            widest = std::max(widest, off);
        }
        // The average of unit directions has length 1 when all agree and comes close to 0 when
        // they cancel out evenly.
        const Vector3 mean = sum / 200.f;
        if (!c.enabled) {
            EXPECT_EQ(low, high) << "every particle at the centre";
            EXPECT_NEAR(widest, 0.f, 0.01f) << "all along forward";
        } else if (c.type == ParticleSystemShapeType::Sphere) {
            EXPECT_GT(high.x - low.x, c.radius) << "spread over the ball";
            EXPECT_GT(high.y - low.y, c.radius);
            // With its centre at y = 1 and a radius of 0.5, the ball reaches down to 0.5, above
            // the system at y = 0.
            EXPECT_GT(low.y, at.y) << "the ball is lifted clear of the system's point";
            EXPECT_GT(widest, 150.f) << "some fly backwards";
            EXPECT_LT(glm::length(mean), 0.25f) << "no way is favoured";
        } else {
            EXPECT_LE(widest, c.angle + 0.01f);
            // At 30 degrees some direction must lie beyond 21, so a narrow beam down the middle
            // fails.
            EXPECT_GT(widest, c.angle * 0.7f) << "the directions fill the cone";
            // Directions all on the rim would average cos 30, about 0.87, so passing 0.9 also
            // needs directions nearer the axis.
            EXPECT_GT(mean.x, 0.9f) << "it opens along the system's forward";
            // Facing +X, the base disc stands in the YZ plane, so its width shows along z. The
            // cone from a point has no disc to measure.
            if (c.radius > 0.f) EXPECT_GT(high.z - low.z, c.radius) << "from across its base disc";
        }
        DestroyImmediate(ps->gameObject());
    }
}

} // namespace
