/*
 * Supplies physics tests with a predictable world, quick builders for named shapes and a log of
 * callbacks. PhysicsFixture fixes the time step before the engine starts, and its builders place
 * objects that later frames simulate. A PhysicsRecorder added to an object turns its trigger and
 * collision callbacks into text that tests count or fold. Entries hold only the other object's
 * name, so objects that must be told apart need different names.
 */
#pragma once
// A real Bullet world inside a headless engine whose frames each run exactly one fixed step.

#include <algorithm>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsServer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qvtest {

// Writes every physics callback it receives as "kind:otherName".
class PhysicsRecorder : public engine::Behaviour {
public:
    std::vector<std::string> log;
    // Filled on enter only, so its entries line up in order with the CollisionEnter entries of the
    // log.
    std::vector<engine::Collision> collisions;
    // Kept apart from the log, so Count and Folded don't see joint breaks.
    std::vector<float> jointBreaks;

    void OnTriggerEnter(engine::Collider* c) override { log.push_back("TriggerEnter:" + Name(c)); }
    void OnTriggerStay(engine::Collider* c) override { log.push_back("TriggerStay:" + Name(c)); }
    void OnTriggerExit(engine::Collider* c) override { log.push_back("TriggerExit:" + Name(c)); }
    void OnCollisionEnter(const engine::Collision& c) override {
        log.push_back("CollisionEnter:" + Name(c.collider));
        collisions.push_back(c);
    }
    void OnCollisionStay(const engine::Collision& c) override { log.push_back("CollisionStay:" + Name(c.collider)); }
    void OnCollisionExit(const engine::Collision& c) override { log.push_back("CollisionExit:" + Name(c.collider)); }
    void OnJointBreak(float force) override { jointBreaks.push_back(force); }

    // The log with runs of the same entry folded into one ("A A B" -> "A B").
    std::string Folded() const {
        std::string out;
        std::string last;
        for (const std::string& e : log) {
            // Only neighbours are folded: "A A B A" becomes "A B A", so a second enter after an
            // exit still shows.
            if (e == last) continue;
            if (!out.empty()) out += ' ';
            out += e;
            last = e;
        }
        return out;
    }
    // The whole entry must match, so "TriggerEnter:Crate" does not count "TriggerEnter:Crate2".
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

private:
    static std::string Name(engine::Collider* c) { return c ? c->gameObject()->GetName() : std::string("null"); }
};

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        // The two steps must stay equal, or a frame could run no fixed step or several. Fifty
        // frames make one second.
        settings.manualStep = 0.02;
        settings.fixedDeltaTime = 0.02f;
        EngineFixture::SetUp();
        // Layer names are shared by the whole process, so they are reset before and after each
        // test to keep one test's names out of the next.
        engine::LayerMask::ResetLayerNames();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::LayerMask::ResetLayerNames();
    }

    engine::PhysicsServer& World() { return engine->Server<engine::PhysicsServer>(); }

    // Size is the full edge length around the centre: height 1 at y = -0.5 puts the top at 0. No
    // Rigidbody is added, so the box stays put unless the test adds one.
    engine::GameObject* Box(const std::string& name, engine::Vector3 at, engine::Vector3 size, bool trigger = false) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // A child object placed at a local position under `parent`.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 local) {
        auto* go = engine::GameObject::Create(name);
        // The child is parented first so that the position counts from the parent: local y 1.5
        // under an unturned, unscaled parent at y = 1 gives 2.5.
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(local);
        return go;
    }
    // Unlike Box this adds a Rigidbody, so the ball falls once frames run unless it is kinematic
    // or held.
    engine::GameObject* Ball(const std::string& name, engine::Vector3 at, float radius, bool kinematic = false) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        go->AddComponent<engine::Rigidbody>()->isKinematic = kinematic;
        return go;
    }
};

} // namespace qvtest
