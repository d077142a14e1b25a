// Pooled effects: lifetimes on scaled and real time, returns through shared handles, scaling and
// re-parenting, scene-placed sources, spawners and their preload.
#include <gtest/gtest.h>

#include "core/pools/DefaultPoolManager.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/effects/EffectSpawner.h"
#include "gameplay/effects/EffectsManager.h"
#include "gameplay/effects/ParticleContainer.h"
#include "gameplay/effects/ScriptableEffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

// Positions and scales come out of multiplied transforms, so they are compared with a small
// tolerance instead of exactly.
bool Near(engine::Vector3 a, engine::Vector3 b) { return glm::length(a - b) < 1e-4f; }

// Builds templates, places and spawners on a headless engine. Effects are pooled under the name of
// their template, so the names given to these helpers also serve as the keys for finding the pool.
class EffectsTest : public qvtest::EngineFixture {
protected:
    // A template asset stand-in: a root object, switched off, with a looping system.
    engine::ParticleSystem* MakeTemplate(const std::string& name, engine::Vector3 scale = engine::Vector3(1)) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetLocalScale(scale);
        auto* system = go->AddComponent<engine::ParticleSystem>();
        go->SetActive(false);
        return system;
    }
    // Sets a world position on an object without a parent. A test that parents the place
    // afterwards must set the local position again.
    engine::Transform* MakePlace(const std::string& name, engine::Vector3 position) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->transform();
    }
    // Drops the old engine before starting the new one, so each case begins with fresh pools and a
    // fresh clock. Pointers obtained before this call must not be used after it.
    void Restart() {
        engine.reset();
        StartEngine();
    }
    // An effect spawner woken with its info already set, as a scene load wakes it.
    EffectSpawner* MakeSpawner(const std::string& name, engine::ParticleSystem* source, PoolPreloadConfig preload = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Switched off before the component is added, so that it wakes only at the SetActive
        // below, with source and preload filled in. On an active object it would wake with an
        // empty info.
        go->SetActive(false);
        auto* spawner = go->AddComponent<EffectSpawner>();
        spawner->Info.SourceEffect = source;
        spawner->_poolPreloadInfo.Config = preload;
        go->SetActive(true);
        return spawner;
    }
    static bool IdleInPool(engine::ParticleSystem* instance) {
        // The lookup works only while an instance keeps the name of its template. A missing
        // container counts as not idle.
        auto* pool = DefaultPoolManager::Instance()->FindContainer(instance->gameObject()->GetName());
        return pool && pool->IsIdle(instance);
    }
};

TEST_F(EffectsTest, LifetimeRunsOnTheClockTheInfoAsksFor) {
    struct Case {
        bool unscaled;
        float timeScale;
        bool returnedAfterSixSeconds;
    };
    // Only the third case stays out: a lifetime on scaled time cannot advance while the time scale
    // is 0. The fourth has the same scale but runs on real time and ends as usual.
    const Case cases[] = {{false, 1.f, true}, {true, 1.f, true}, {false, 0.f, false}, {true, 0.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << " time scale " << c.timeScale);
        Restart();
        EffectSpawnInfo info;
        info.SourceEffect = MakeTemplate("Hit");
        info.IsUnscaled = c.unscaled;
        SpawnedEffect effect = EffectsUtils::Spawn(info, MakePlace("Place", {1, 0, 0}));
        ASSERT_TRUE(effect);
        engine::ParticleSystem* instance = effect.Effect.Get();
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->isPlaying());
        EXPECT_TRUE(Near(instance->transform()->position(), {1, 0, 0}));
        // Changed after the spawn, so a lifetime that is already running has to follow the new
        // scale.
        engine::Time::SetTimeScale(c.timeScale);
        // The default lifetime is 5 seconds, and these two waits check it from both sides, at 4
        // and at 6.
        Frames(4 * 60);
        EXPECT_FALSE(effect.IsDestroyed()) << "still playing after 4 s";
        Frames(2 * 60);
        EXPECT_EQ(effect.IsDestroyed(), c.returnedAfterSixSeconds);
        EXPECT_EQ(IdleInPool(instance), c.returnedAfterSixSeconds);
        // Being returned, idle in the pool and switched off must go together. In the frozen case
        // the instance is still out and still active.
        EXPECT_EQ(instance->gameObject()->activeSelf(), !c.returnedAfterSixSeconds);
    }
}

TEST_F(EffectsTest, WithoutAutoDestroyTheOwnerReturnsIt) {
    EffectSpawnInfo info;
    info.SourceEffect = MakeTemplate("Aura");
    info.ShouldAutoDestroy = false;
    SpawnedEffect effect = EffectsUtils::Spawn(info, MakePlace("Place", {0, 0, 0}));
    // Twenty seconds is four times the default lifetime, so a timer started in spite of the
    // setting would have fired by now.
    Frames(20 * 60);
    EXPECT_FALSE(effect.IsDestroyed());
    EXPECT_FALSE(effect.HasPendingDestroy());

    // The two arguments act at different times: emission stops within this call, while the return
    // to the pool waits for one second.
    effect.DestroyEffect(1.f, /*shouldStopEffect*/ true);
    EXPECT_FALSE(effect.Effect->isEmitting()) << "stopped at once, returned later";
    EXPECT_TRUE(effect.HasPendingDestroy());
    effect.CancelDestroy();
    // Two seconds is twice the cancelled delay. The handle stays usable after the cancel, as the
    // second, shorter request shows.
    Frames(2 * 60);
    EXPECT_FALSE(effect.IsDestroyed()) << "a cancelled return never happens";
    effect.DestroyEffect(0.5f, false);
    // Forty frames are about 0.67 s, just past the delay of half a second.
    Frames(40);
    EXPECT_TRUE(effect.IsDestroyed());
}

// The instance must be handed back once, whichever path returns it first, or the pool would
// give one object to two users.
TEST_F(EffectsTest, AHandleGivesItsInstanceBackOnce) {
    // Both ways of returning an effect are tried first in turn, and afterwards both are tried
    // again on the stale handles.
    enum class FirstReturn { Manager, Immediate };
    for (FirstReturn first : {FirstReturn::Manager, FirstReturn::Immediate}) {
        SCOPED_TRACE(first == FirstReturn::Manager ? "manager first" : "handle first");
        Restart();
        EffectSpawnInfo info;
        info.SourceEffect = MakeTemplate("Spark");
        engine::Transform* place = MakePlace("Place", {0, 0, 0});
        SpawnedEffect one = EffectsUtils::Spawn(info, place);
        // The copy is taken before the return, so it can learn of the return only through state
        // that it shares with the original.
        SpawnedEffect copyOfOne = one;
        if (first == FirstReturn::Manager)
            EffectsManager::Instance()->DestroyEffect(one);
        else
            one.DestroyEffectImmediate();
        EXPECT_TRUE(copyOfOne.IsDestroyed()) << "copies share one state";

        // The pool holds the one returned instance, so this spawn must receive it. From here on,
        // the stale handles point to an object that belongs to someone else.
        SpawnedEffect two = EffectsUtils::Spawn(info, place);
        ASSERT_EQ(two.Effect.Get(), one.Effect.Get()) << "the pool reuses the returned instance";
        engine::LogCapture log;
        // Each stale handle must recognise from its own state that it is finished. Going by the
        // instance alone would switch off the second user's effect.
        copyOfOne.DestroyEffectImmediate();
        EffectsManager::Instance()->DestroyEffect(one);
        Frames(4 * 60); // the first lifetime would have ended by now
        EXPECT_FALSE(two.IsDestroyed());
        EXPECT_TRUE(two.Effect->gameObject()->activeSelf());
        EXPECT_FALSE(IdleInPool(two.Effect.Get()));
        // The repeated return has to be stopped before it reaches the pool; relying on the pool to
        // notice and warn is not enough.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "returned twice"), 0);
    }
}

TEST_F(EffectsTest, ScaleFollowsTheSourceOrKeepsItsWorldSize) {
    engine::ParticleSystem* source = MakeTemplate("Puff", {2, 2, 2});
    engine::Transform* parent = MakePlace("ScaledParent", {0, 0, 0});
    // The parent's scale of 3 tells the two modes apart: an effect that follows inherits it, and
    // one that keeps its world size must not.
    parent->SetLocalScale({3, 3, 3});
    engine::Transform* spawnPoint = MakePlace("Spawner", {0, 0, 0});
    spawnPoint->SetParent(parent, false);
    // Under a parent scaled by 3, the local offset of 1 puts the spawn point at x = 3 in the
    // world.
    spawnPoint->SetLocalPosition({1, 0, 0});

    EffectSpawnInfo follow;
    follow.SourceEffect = source;
    follow.ScaleMultiplier = 0.5f;
    SpawnedEffect attached = EffectsUtils::Spawn(follow, spawnPoint);
    EXPECT_EQ(attached.Effect->transform()->parent(), spawnPoint);
    // The source scale of 2 times the multiplier 0.5 gives a local scale of 1. It hangs under the
    // scaled parent, so its size in the world is 3.
    EXPECT_TRUE(Near(attached.Effect->transform()->localScale(), {1, 1, 1}));

    // Copied from the first info, so that only UseSourceTransform differs between the two spawns.
    EffectSpawnInfo free = follow;
    free.UseSourceTransform = false;
    SpawnedEffect loose = EffectsUtils::Spawn(free, spawnPoint);
    engine::Transform* placed = loose.Effect->transform();
    EXPECT_EQ(placed->parent(), EffectsManager::DefaultTransform());
    EXPECT_TRUE(Near(placed->lossyScale(), {1, 1, 1})) << "the source's world size times the multiplier";
    EXPECT_TRUE(Near(placed->position(), {3, 0, 0}));

    // The spawn point moves from x = 3 to x = 13. The attached effect goes with it, and the loose
    // one stays behind.
    parent->SetPosition({10, 0, 0});
    EXPECT_TRUE(Near(placed->position(), {3, 0, 0})) << "it no longer follows the spawn point";
    EXPECT_TRUE(Near(attached.Effect->transform()->position(), {13, 0, 0}));
}

TEST_F(EffectsTest, ASceneSourcePlaysInPlaceAndConcurrentSpawnsGetCopies) {
    engine::Transform* holder = MakePlace("Lamp", {5, 0, 0});
    engine::GameObject* placedGo = engine::GameObject::Create("AlarmLight");
    placedGo->transform()->SetParent(holder, false);
    placedGo->transform()->SetLocalPosition({0, 1, 0});
    auto* placed = placedGo->AddComponent<engine::ParticleSystem>();

    // The source is an object of the scene here, not a template. Waking the spawner hides it, and
    // the first spawn plays that very object at its place under the lamp.
    auto* spawner = MakeSpawner("Spawner", placed);
    EXPECT_FALSE(placedGo->activeSelf()) << "hidden until played";

    SpawnedEffect first = spawner->Spawn();
    ASSERT_EQ(first.Effect.Get(), placed);
    EXPECT_TRUE(placedGo->activeSelf());
    EXPECT_EQ(placed->transform()->parent(), holder);
    EXPECT_TRUE(Near(placed->transform()->position(), {5, 1, 0}));

    // The first effect is still playing, so a copy is made. It takes the parent and the pose of
    // the scene object: the holder at x = 5 plus the local offset of 1 upwards.
    SpawnedEffect second = spawner->Spawn();
    ASSERT_TRUE(second);
    engine::ParticleSystem* copy = second.Effect.Get();
    EXPECT_NE(copy, placed) << "the playing scene effect is not taken from its first user";
    EXPECT_EQ(copy->transform()->parent(), holder);
    EXPECT_TRUE(Near(copy->transform()->position(), {5, 1, 0}));

    // Returning the scene object only switches it off. Moving it under the pool would lose the
    // place where the next spawn has to play it.
    first.DestroyEffectImmediate();
    EXPECT_FALSE(placedGo->activeSelf()) << "hidden again by its return";
    EXPECT_EQ(placed->transform()->parent(), holder) << "and it stays where the scene put it";
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    second.DestroyEffectImmediate();
    EXPECT_TRUE(IdleInPool(copy)) << "copies are recycled, not destroyed";

    // Both the scene object and its copy are free at this point, and the scene object is
    // preferred. The copy is used only once the original is taken.
    SpawnedEffect third = spawner->Spawn();
    EXPECT_EQ(third.Effect.Get(), placed) << "free again after its return";
    SpawnedEffect fourth = spawner->Spawn();
    EXPECT_EQ(fourth.Effect.Get(), copy) << "the idle copy is reused";
}

TEST_F(EffectsTest, NoSourceNoEffectAndDestroyedInstancesAreLeftAlone) {
    engine::LogCapture log;
    EXPECT_FALSE(EffectsUtils::Spawn(EffectSpawnInfo{}, MakePlace("Place", {0, 0, 0})));
    // This spawner wakes on an active object without a source, so both waking and spawning must
    // cope with an empty info.
    auto* spawner = engine::GameObject::Create("Empty")->AddComponent<EffectSpawner>();
    EXPECT_FALSE(spawner->Spawn());
    spawner->SpawnVoid();
    // A handle that never had an effect accepts every call and does nothing, so callers need not
    // test it first.
    SpawnedEffect none;
    none.DestroyEffect(true);
    none.DestroyEffectImmediate();
    none.CancelDestroy();
    EffectsManager::Instance()->DestroyEffect(none);
    EXPECT_EQ(none.ParticleContainer(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);

    EffectSpawnInfo info;
    info.SourceEffect = MakeTemplate("Smoke");
    SpawnedEffect effect = EffectsUtils::Spawn(info, MakePlace("Place", {0, 0, 0}));
    // Destroys the object behind the back of the handle and the manager, while its lifetime is
    // still pending.
    engine::Destroy(effect.Effect->gameObject());
    Frames(6 * 60); // the lifetime ends on an instance that is gone
    EXPECT_TRUE(effect.IsDestroyed());
    // A late return through the handle must find the instance gone and leave it alone.
    effect.DestroyEffectImmediate();
}

TEST_F(EffectsTest, SpawnersPreloadTheirPoolAndHandlesFindTheParticleContainer) {
    engine::ParticleSystem* source = MakeTemplate("Coin");
    auto* container = source->gameObject()->AddComponent<ParticleContainer>();
    engine::GameObject* child = engine::GameObject::Create("Glow");
    child->transform()->SetParent(source->transform(), false);
    child->AddComponent<engine::ParticleSystem>();
    // Collects the systems again now that the child is attached: one on the root and one on the
    // child make two.
    container->Reset();
    EXPECT_EQ(container->Particles().size(), 2u);

    // Waking the spawner fills the pool with three idle copies before anything is spawned.
    auto* spawner = MakeSpawner("Pickup", source, {PoolPreloadType::WhenEmpty, 3});
    auto* pool = DefaultPoolManager::Instance()->FindContainer("Coin");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 3);
    EXPECT_EQ(spawner->PoolPreloadInfo().PoolObject, nullptr) << "no pointer to the source is kept";

    // Takes one of the preloaded copies, so the idle count falls from 3 to 2 and no new object is
    // made.
    SpawnedEffect effect = spawner->Spawn();
    EXPECT_EQ(pool->IdleCount(), 2);
    ASSERT_NE(effect.ParticleContainer(), nullptr);
    // The container must be the one on the spawned copy; the one on the template would drive the
    // wrong particle systems.
    EXPECT_EQ(effect.ParticleContainer()->gameObject(), effect.Effect->gameObject());
    EXPECT_EQ(effect.SpawnInfo().LifeTime, 5.f);
}

TEST_F(EffectsTest, ScriptableSpawnerMovesTheEffectToThePoseAndEffectReplays) {
    auto asset = std::make_shared<ScriptableEffectSpawner>();
    // Without a source the result is an empty handle, even with no root given.
    EXPECT_FALSE(asset->Spawn({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), nullptr));
    asset->_spawnInfo.SourceEffect = MakeTemplate("Burst");
    // The pose is in world space: with the root at (1, 1, 1) the effect still lands on (4, 5, 6)
    // and not on the sum of both.
    SpawnedEffect effect = asset->Spawn({4, 5, 6}, engine::Quaternion(1, 0, 0, 0), MakePlace("Root", {1, 1, 1}));
    ASSERT_TRUE(effect);
    EXPECT_TRUE(Near(effect.Effect->transform()->position(), {4, 5, 6}));

    auto* replay = effect.Effect->gameObject()->AddComponent<Effect>();
    // The component is added to an instance that already exists, so its list of systems is filled
    // by hand before the replay needs it.
    replay->ReloadParticleSystems();
    ASSERT_EQ(replay->particleSystems.size(), 1u);
    effect.Effect->Stop(true);
    EXPECT_FALSE(effect.Effect->isPlaying());
    replay->Replay();
    EXPECT_TRUE(effect.Effect->isPlaying());
}

} // namespace
