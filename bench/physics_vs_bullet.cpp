// The engine's physics step against a program written straight on Bullet doing the same work,
// both in one process and alternating step by step, so a busy machine slows both alike.
// The workload is the game's crowd: capsule characters driven by velocity over a floor,
// 300 trigger boxes they run through, 50 downward ground rays a step, trigger enter/exit
// callbacks counted. The bare program uses the same shapes, margins, solver settings and
// filtering, keeps its triggers as ghost objects and tracks their overlaps itself.
//
// Reported: engineUs and bulletUs (per step), ratio = engine / bare, and the trigger
// enters/exits each side saw over the whole run (both must agree).
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsServer.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float Arena = 60.f;
constexpr int Triggers = 300;
constexpr int Rays = 50;
// Steering, damping and both simulations share this step length; changing it for one side alone
// would make the two workloads differ.
constexpr float Dt = 0.02f;

// Both crowds take their trigger positions from here, so the layouts match. For i = 10, x is 73 -
// 60 = 13 and z is 131 mod 120 - 60 = -49.
engine::Vector3 TriggerPosition(int i) {
    return {std::fmod(i * 7.3f, Arena * 2) - Arena, 1, std::fmod(i * 13.1f, Arena * 2) - Arena};
}
// On a grid, so even 1,000 characters start apart.
engine::Vector3 CharacterPosition(int i) {
    // Rows of 40, with odd rows shifted by 1.2: character 0 stands at x -50, z -40 and character
    // 40 at x -48.8, z -37.5. With 1,000 characters the last row is at z = 20, still over the
    // floor.
    return {(i % 40) * 2.5f - 50.f + (i / 40 % 2) * 1.2f, 1.f, (i / 40) * 2.5f - 40.f};
}
// Depends only on index, step and the vertical speed handed in, so both sides get the same
// horizontal command. At step 100 the angle has grown by 100 * 0.02 * 0.5 = 1 radian.
engine::Vector3 Steering(int i, int step, float vy) {
    const float a = step * Dt * 0.5f + static_cast<float>(i);
    return {std::cos(a) * 4.f, vy, std::sin(a) * 4.f};
}

// ---- the engine side ----

struct Counter : engine::Behaviour {
    // Both point at the totals in EngineCrowd and must be set before the first callback, which
    // dereferences them unchecked.
    long* enters = nullptr;
    long* exits = nullptr;
    void OnTriggerEnter(engine::Collider*) override { ++*enters; }
    void OnTriggerExit(engine::Collider*) override { ++*exits; }
};

// The constructor builds the scene and Step advances it by one step, in the same order of work as
// BareCrowd::Step. The body pointers don't own anything. At least one character is needed, because
// the ray loop takes a remainder by the number of bodies.
struct EngineCrowd {
    engine::Engine eng;
    std::vector<engine::Rigidbody*> bodies;
    int ground = 0;
    long enters = 0, exits = 0, hits = 0;

    explicit EngineCrowd(int characters) {
        using namespace engine;
        eng.Scenes().CreateScene("Bench", 0);
        LayerMask::SetLayerName(8, "Ground");
        auto* floor = GameObject::Create("Floor");
        floor->SetLayer(8);
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {Arena * 2, 1, Arena * 2};
        for (int i = 0; i < Triggers; ++i) {
            auto* t = GameObject::Create("Trigger");
            t->transform()->SetPosition(TriggerPosition(i));
            auto* box = t->AddComponent<BoxCollider>();
            box->size = {3, 2, 3};
            box->isTrigger = true;
            // Only triggers carry a counter here, so an overlap isn't counted a second time from
            // the character's side.
            auto* counter = t->AddComponent<Counter>();
            counter->enters = &enters;
            counter->exits = &exits;
        }
        for (int i = 0; i < characters; ++i) {
            auto* c = GameObject::Create("Character");
            c->transform()->SetPosition(CharacterPosition(i));
            auto* capsule = c->AddComponent<CapsuleCollider>();
            capsule->radius = 0.35f;
            capsule->height = 1.8f;
            auto* body = c->AddComponent<Rigidbody>();
            body->constraints = RigidbodyConstraints::FreezeRotation;
            bodies.push_back(body);
        }
        ground = LayerMask::GetMask("Ground");
    }

    void Step(int step) {
        using namespace engine;
        PhysicsServer& world = eng.Server<PhysicsServer>();
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->SetVelocity(Steering(static_cast<int>(i), step, bodies[i]->velocity().y));
        world.Simulate(Dt);
        world.DeliverCallbacks();
        for (int r = 0; r < Rays; ++r) {
            const Vector3 from = bodies[(r * 4 + step) % bodies.size()]->position() + Vector3(0, 1, 0);
            hits += Physics::Raycast(from, {0, -1, 0}, 100.f, ground) ? 1 : 0;
        }
    }
};

// ---- the bare Bullet side ----

float DampingFor(float drag, float dt) {
    // Bullet scales velocity by (1 - damping)^dt each step, while the wanted factor per step is 1
    // / (1 + drag * dt). Raising that factor to 1 / dt converts it: drag 0.05 at dt 0.02 gives
    // 0.999 per step, about 0.951 per second, so the damping is about 0.049. dt must be above
    // zero.
    const float keep = std::pow(1.f / (1.f + drag * dt), 1.f / dt);
    return std::clamp(1.f - keep, 0.f, 1.f);
}

// Floor and triggers are added with a mask of BodyGroup only, so the broadphase makes no
// trigger-to-trigger or trigger-to-floor pairs.
constexpr int GroundGroup = btBroadphaseProxy::StaticFilter;
constexpr int TriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int BodyGroup = btBroadphaseProxy::DefaultFilter;

struct BareCrowd {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes pointers to the four members above, so it has to be declared after them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet boxes take half extents: these values match the engine side's sizes of 120 x 1 x 120
    // and, below, 3 x 2 x 3.
    btBoxShape floorShape{btVector3(Arena, 0.5f, Arena)};
    btBoxShape triggerShape{btVector3(1.5f, 1.f, 1.5f)};
    // Bullet's capsule height is the distance between the sphere centres: 1.8 overall less two
    // radii of 0.35 leaves 1.1.
    btCapsuleShape capsule{0.35f, 1.1f};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btGhostObject>> triggers;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btVector3> positions; // what a game reads back after the step
    // Sorted pair keys of the last step and of this one. They are members so that their storage is
    // reused from step to step.
    std::vector<std::uint64_t> overlaps, current;
    long enters = 0, exits = 0, hits = 0;

    explicit BareCrowd(int characters) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are then refreshed for active objects only, which skips the floor and the
        // 300 triggers, all put to sleep below.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = 6;
        floorShape.setMargin(0.04f);
        triggerShape.setMargin(0.04f);
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor.setFriction(0.6f);
        floor.forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&floor, GroundGroup, BodyGroup);
        for (int i = 0; i < Triggers; ++i) {
            auto ghost = std::make_unique<btGhostObject>();
            ghost->setCollisionShape(&triggerShape);
            const engine::Vector3 p = TriggerPosition(i);
            ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // Contacts are still generated, which Step relies on, but the solver doesn't push the
            // characters out.
            ghost->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            ghost->forceActivationState(ISLAND_SLEEPING);
            // Triggers take 0 to 299 and bodies start at 300, so an index names one object and a
            // pair of them gives a unique key.
            ghost->setUserIndex(i);
            world.addCollisionObject(ghost.get(), TriggerGroup, BodyGroup);
            triggers.push_back(std::move(ghost));
        }
        btVector3 inertia;
        capsule.calculateLocalInertia(1.f, inertia);
        for (int i = 0; i < characters; ++i) {
            // No motion state is given, so positions are read from the body's world transform
            // after the step.
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &capsule, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const engine::Vector3 p = CharacterPosition(i);
            body->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setSleepingThresholds(0.1f, 0.1f);
            // Blocks all rotation, as FreezeRotation does on the engine side, so the capsules stay
            // upright.
            body->setAngularFactor(btVector3(0, 0, 0));
            body->setDamping(0.f, DampingFor(0.05f, Dt));
            body->setFriction(0.6f);
            body->setUserIndex(Triggers + i);
            world.addRigidBody(body.get(), BodyGroup, btBroadphaseProxy::AllFilter);
            bodies.push_back(std::move(body));
        }
        positions.resize(bodies.size());
    }

    void Step(int step) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            btRigidBody& b = *bodies[i];
            const engine::Vector3 v = Steering(static_cast<int>(i), step, b.getLinearVelocity().y());
            b.setLinearVelocity(btVector3(v.x, v.y, v.z));
            // Setting a velocity doesn't wake a sleeping body, so it is activated explicitly.
            b.activate(true);
        }
        // Zero substeps makes Bullet take exactly one step of Dt, with no leftover time carried
        // over or interpolated.
        world.stepSimulation(Dt, 0, Dt);
        for (std::size_t i = 0; i < bodies.size(); ++i) positions[i] = bodies[i]->getWorldTransform().getOrigin();
        // Trigger overlaps this step, sorted, merged with last step's: new ones entered, gone ones left.
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            const bool aTrigger = a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
            const bool bTrigger = b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
            // Equal flags mean two bodies, or a body and the floor; only a pair with exactly one
            // trigger counts.
            if (aTrigger == bTrigger) continue;
            bool touching = false;
            // A manifold can exist while the shapes are still apart, so its contact distances
            // decide. Negative means penetration, and a gap of up to 0.01 still counts as
            // touching.
            for (int k = 0; k < manifold->getNumContacts() && !touching; ++k)
                touching = manifold->getContactPoint(k).getDistance() <= 0.01f;
            if (!touching) continue;
            const auto x = static_cast<std::uint32_t>(a->getUserIndex());
            const auto y = static_cast<std::uint32_t>(b->getUserIndex());
            // The smaller index goes in the upper half, so trigger 5 and body 302 give the same
            // key whichever of them Bullet lists first.
            current.push_back(x < y ? (std::uint64_t(x) << 32 | y) : (std::uint64_t(y) << 32 | x));
        }
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end()), current.end());
        std::size_t i = 0, j = 0;
        while (i < overlaps.size() || j < current.size()) {
            // Walks both sorted lists together. With 3, 7 before and 7, 9 now, 3 is an exit, 7
            // advances both sides uncounted and 9 is an enter. The size tests come first so that a
            // finished list is never read.
            if (j == current.size() || (i < overlaps.size() && overlaps[i] < current[j])) {
                ++exits;
                ++i;
            } else if (i == overlaps.size() || current[j] < overlaps[i]) {
                ++enters;
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        // This step's keys become the reference for the next; the old buffer is cleared and
        // refilled then.
        overlaps.swap(current);
        for (int r = 0; r < Rays; ++r) {
            const btVector3 from = positions[(r * 4 + step) % positions.size()] + btVector3(0, 1, 0);
            const btVector3 to = from + btVector3(0, -100.f, 0);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            ray.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
            // Only the floor is in this group, so rays pass through characters and triggers, like
            // the engine's ground mask.
            ray.m_collisionFilterMask = GroundGroup;
            world.rayTest(from, to, ray);
            hits += ray.hasHit() ? 1 : 0;
        }
    }
};

void BM_EngineStepVsBareBullet(benchmark::State& state) {
    const int characters = static_cast<int>(state.range(0));
    EngineCrowd engineSide(characters);
    BareCrowd bareSide(characters);
    using Clock = std::chrono::steady_clock;
    // Settling steps, counted in the callbacks but not timed.
    int step = 0;
    // One simulated second. The timed loop carries on from this step number, so steering continues
    // without a jump.
    for (; step < 50; ++step) {
        engineSide.Step(step);
        bareSide.Step(step);
    }
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        // Which side goes first alternates too, so neither always finds the caches warm.
        const bool engineFirst = step % 2 == 0;
        double engineStep = 0;
        for (int side = 0; side < 2; ++side) {
            const auto start = Clock::now();
            // At even steps side 0 is the engine; at odd steps the comparison flips and the bare
            // program runs first.
            if ((side == 0) == engineFirst) {
                engineSide.Step(step);
                engineStep = std::chrono::duration<double>(Clock::now() - start).count();
            } else {
                bareSide.Step(step);
                bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        engineSeconds += engineStep;
        // With manual time the benchmark's own figure is the engine step alone; the bare side
        // shows up only in the counters.
        state.SetIterationTime(engineStep);
        ++step;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engineUs"] = engineSeconds / n * 1e6;
    state.counters["bulletUs"] = bareSeconds / n * 1e6;
    // Both sums cover the same steps, so this is also the ratio per step; above 1 the engine is
    // slower.
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    state.counters["engineEnters"] = static_cast<double>(engineSide.enters);
    state.counters["engineExits"] = static_cast<double>(engineSide.exits);
    state.counters["bulletEnters"] = static_cast<double>(bareSide.enters);
    state.counters["bulletExits"] = static_cast<double>(bareSide.exits);
    state.counters["engineRayHits"] = static_cast<double>(engineSide.hits);
    state.counters["bulletRayHits"] = static_cast<double>(bareSide.hits);
}
// A fixed number of steps, so the enter/exit counts are the same on every run.
BENCHMARK(BM_EngineStepVsBareBullet)->Arg(200)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepVsBareBullet)->Arg(1000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
