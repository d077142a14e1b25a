// Breakable props: what breaks them, the break sequence and its timings, the shared throttle of
// the break feedback, scaled props, teardown before the delayed steps, and the in-place variant.
#include <gtest/gtest.h>

#include "audio/AudioSystemUnit.h"
#include "core/components/CommonCollisionEntity.h"
#include "core/content/ConfigCacheManager.h"
#include "gameplay/effects/EffectSpawner.h"
#include "gameplay/props/BreakableInterpolate.h"
#include "gameplay/props/BreakableObject.h"
#include "gameplay/props/OneEntityBreakableObject.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "support/SavedServicesFixture.h"

using namespace qv;

namespace {

// Compares by distance with a tolerance of 0.0001, since scaled positions rarely match to the last
// bit.
bool Near(engine::Vector3 a, engine::Vector3 b) { return glm::length(a - b) < 1e-4f; }

// Builds props by hand from a shared fragment template and breaks them by calling TriggerBreak, by
// passing a made-up contact to the handler or by letting physics run. Sounds are not played but
// counted. MakeProp keeps the object switched off until the test's settings are in, so that the
// component wakes with them. Delays are set in seconds while tests step time with Frames at 60
// frames a second, so waits are written as frame counts.
class BreakablePropsTest : public qvtest::SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        // Replaces the sound system with one that only counts, so sounds tells how many were asked
        // for. The lambda captures this, which is why TearDown removes it.
        ConfigCacheManager::SetSfxAudioSystemSource(
            [this] { return SfxAudioSystemLink([this](const std::shared_ptr<AudioSystemUnit>&) { ++sounds; }); });
        QuorvalenSave::Instance();
        fragmentTemplate = MakeFragmentTemplate();
    }
    void TearDown() override {
        ConfigCacheManager::SetSfxAudioSystemSource(nullptr);
        SavedServicesFixture::TearDown();
    }

    // A fragment template: "Shards" with a "fragments" child holding pieces a, b and c, kept
    // under a switched-off holder so the template itself never simulates.
    std::shared_ptr<engine::GameObject> MakeFragmentTemplate() {
        engine::GameObject* holder = engine::GameObject::Create("TemplateHolder");
        holder->SetActive(false);
        engine::GameObject* shards = engine::GameObject::Create("Shards");
        shards->transform()->SetParent(holder->transform(), false);
        engine::GameObject* list = engine::GameObject::Create("fragments");
        list->transform()->SetParent(shards->transform(), false);
        // The pieces sit at x 1, 3 and 5, each 0.2 wide, so they start clear of one another and no
        // contact adds to the push.
        float x = 1;
        for (const char* name : {"a", "b", "c"}) {
            engine::GameObject* piece = engine::GameObject::Create(name);
            piece->transform()->SetParent(list->transform(), false);
            piece->transform()->SetLocalPosition({x, 1, 0});
            x += 2;
            piece->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
            // Without gravity a piece moves only when the break pushes it, which the velocity and
            // position checks rely on.
            piece->AddComponent<engine::Rigidbody>()->useGravity = false;
        }
        // Built with an empty owner: the pointer gives access to the object but never deletes it,
        // as the scene owns it. An ordinary shared_ptr would try to delete it as well.
        return std::shared_ptr<engine::GameObject>(std::shared_ptr<void>(), shards);
    }

    // A prop with a collider, a body and an intact model "object" (child b hidden), woken once
    // its fields are set.
    template <typename Setup> BreakableObject* MakeProp(const std::string& name, Setup&& setup) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Off before the components are added, so that they wake at the SetActive(true) below,
        // after setup has filled in the fields.
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        engine::GameObject* intact = engine::GameObject::Create("object");
        intact->transform()->SetParent(go->transform(), false);
        for (const char* part : {"a", "b"}) {
            engine::GameObject* child = engine::GameObject::Create(part);
            child->transform()->SetParent(intact->transform(), false);
        }
        intact->transform()->Find("b")->gameObject()->SetActive(false);
        auto* prop = go->AddComponent<BreakableObject>();
        prop->fragments = fragmentTemplate;
        setup(*prop);
        go->SetActive(true);
        return prop;
    }
    BreakableObject* MakeProp(const std::string& name) {
        return MakeProp(name, [](BreakableObject&) {});
    }

    // A hit by an object on `layer` at `speed`.
    void Hit(BreakableObject* prop, float speed, int layer = 0) {
        // Makes the contact by hand and calls the handler directly, so the speed is exact and no
        // physics step is involved. Only the collider and the relative velocity are filled in; the
        // velocity points down with length speed.
        engine::GameObject* other = engine::GameObject::Create("Hitter");
        other->SetLayer(layer);
        engine::Collision hit;
        hit.collider = other->AddComponent<engine::BoxCollider>();
        hit.relativeVelocity = {0, -speed, 0};
        prop->OnCollisionEnter(hit);
        engine::Destroy(other);
    }

    std::shared_ptr<engine::GameObject> fragmentTemplate;
    int sounds = 0;
};

TEST_F(BreakablePropsTest, BreaksOnlyOnHardEnoughHitsAfterItsStartWaits) {
    struct Case {
        const char* what;
        float speed;
        int layer;
        int framesBeforeHit;
        bool breaks;
    };
    // The durability is 5 and the comparison is strict: 5.0 leaves the prop whole and 5.1 breaks
    // it. The last two rows hit at ten times that, so only the layer or the start wait can be what
    // stops them.
    const Case cases[] = {
        {"exactly the durability", 5.f, 0, 2, false},
        {"just above it", 5.1f, 0, 2, true},
        {"an ignored layer", 50.f, 8, 2, false},
        {"on the frame it was created", 50.f, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BreakableObject* prop = MakeProp(c.what, [](BreakableObject& p) { p.ignoredCollisionLayers = 1 << 8; });
        Frames(c.framesBeforeHit);
        Hit(prop, c.speed, c.layer);
        EXPECT_EQ(prop->IsBroken(), c.breaks);
    }

    BreakableObject* late = MakeProp("Delayed", [](BreakableObject& p) {
        p.ignoreCollisionStartDelay = 0.5f;
        p.ignoreCollisionStartFrames = 3;
    });
    Frames(18); // 0.3 s
    Hit(late, 50.f);
    EXPECT_FALSE(late->IsBroken()) << "still inside its start delay";
    // At 18 frames the three-frame wait is over but the 0.5 second one is not, so both must have
    // passed; 36 frames make 0.6 seconds and the next hit counts.
    Frames(18);
    Hit(late, 50.f);
    EXPECT_TRUE(late->IsBroken());
}

TEST_F(BreakablePropsTest, TriggerEntriesBreakOnlyATriggerProp) {
    // The two props and the visitor stand ten units apart, so physics reports no overlap of its
    // own and only the direct calls count.
    BreakableObject* solid = MakeProp("Solid", [](BreakableObject& p) { p.transform()->SetPosition({-10, 0, 0}); });
    BreakableObject* trigger = MakeProp("Glass", [](BreakableObject& p) {
        p.transform()->SetPosition({10, 0, 0});
        p.gameObject()->GetComponent<engine::BoxCollider>()->isTrigger = true;
        p.ignoredTriggerLayers = 1 << 9;
    });
    Frames(2);
    engine::GameObject* visitor = engine::GameObject::Create("Visitor");
    auto* visitorCollider = visitor->AddComponent<engine::BoxCollider>();
    visitor->SetLayer(9);
    trigger->OnTriggerEnter(visitorCollider);
    EXPECT_FALSE(trigger->IsBroken()) << "ignored layer";
    visitor->SetLayer(0);
    trigger->OnTriggerEnter(visitorCollider);
    // The solid prop gets the very same entry; its collider is not a trigger, so the entry is
    // ignored.
    solid->OnTriggerEnter(visitorCollider);
    EXPECT_TRUE(trigger->IsBroken());
    EXPECT_FALSE(solid->IsBroken());
}

TEST_F(BreakablePropsTest, TheBreakSwapsTheModelForPiecesThatSettleAndVanish) {
    struct Case {
        float removeRigid;
        float destroy;
        bool freezes;
    };
    // With 10 seconds to the freeze and 2 to the destroy, the prop goes before its pieces could
    // freeze; with 1 second they do freeze first.
    for (const Case& c : {Case{10.f, 2.f, false}, Case{1.f, 2.f, true}}) {
        SCOPED_TRACE(testing::Message() << "rigid " << c.removeRigid << " destroy " << c.destroy);
        BreakableObject* prop = MakeProp("Crate", [&](BreakableObject& p) {
            p._shouldSwitchFragmentsActivity = true;
            p.waitForRemoveRigid = c.removeRigid;
            p.waitForDestroy = c.destroy;
        });
        std::vector<std::string> order;
        prop->OnBeforeBreak.Subscribe([&] { order.push_back("before"); });
        prop->OnBreak.Subscribe([&] { order.push_back("break"); });
        prop->TriggerBreak();
        prop->TriggerBreak();
        EXPECT_EQ(order, (std::vector<std::string>{"before", "break"})) << "a prop breaks once";
        EXPECT_EQ(prop->DestroyObject(), nullptr);
        ASSERT_NE(prop->FragmentSet(), nullptr);
        EXPECT_EQ(prop->FragmentSet()->transform()->parent(), prop->transform());
        ASSERT_EQ(prop->FragmentsRigidbodies().size(), 3u);
        EXPECT_TRUE(prop->Fragments()->Find("a")->gameObject()->activeSelf());
        EXPECT_FALSE(prop->Fragments()->Find("b")->gameObject()->activeSelf()) << "hidden like its intact part";
        EXPECT_TRUE(prop->Fragments()->Find("c")->gameObject()->activeSelf()) << "no intact part of that name";
        engine::Rigidbody* piece = prop->FragmentsRigidbodies()[0].Get();
        const engine::Vector3 start = piece->transform()->position();
        Frames(1);
        EXPECT_EQ(prop->gameObject()->GetComponent<engine::BoxCollider>(), nullptr) << "its own collider went";
        EXPECT_EQ(prop->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);

        Frames(60 + 6); // just past 1 s
        // By now 67 frames, about 1.12 seconds, have run. The pieces have lost their colliders in
        // both cases, but are kinematic only where the freeze was set to 1 second.
        EXPECT_FALSE(piece->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_GT(glm::length(piece->transform()->position() - start), 0.01f) << "the pieces were pushed";
        EXPECT_EQ(piece->isKinematic, c.freezes);
        // The next 60 frames bring the total to 127, about 2.1 seconds, just past the destroy
        // delay. A Ref is used because it tests false once its object is gone.
        engine::Ref<engine::GameObject> propObject(prop->gameObject());
        Frames(60);
        EXPECT_FALSE(propObject) << "the prop and its pieces are gone after 2 s";
    }
}

TEST_F(BreakablePropsTest, PropsSharingAThrottleKeyPlayTheirBreakOnce) {
    auto sound = std::make_shared<AudioSystemUnit>();
    for (const char* key : {"crate_break", ""}) {
        SCOPED_TRACE(std::string("key '") + key + "'");
        sounds = 0;
        engine::Vibrator::Reset();
        auto setup = [&](BreakableObject& p) {
            p.breakMulticallInfo = {key, 0.05f};
            p.breakSound = sound;
            p.breakImpact = ImpactFeedback::Heavy;
        };
        BreakableObject* first = MakeProp("One", setup);
        BreakableObject* second = MakeProp("Two", setup);
        first->TriggerBreak(); // one explosion, two props
        // Both breaks fall in the same frame, well inside the window of 0.05 seconds. Under a
        // shared key only the first is heard and felt; an empty key shares nothing and both are.
        second->TriggerBreak();
        const int expected = std::string(key).empty() ? 2 : 1;
        EXPECT_EQ(sounds, expected);
        EXPECT_EQ(static_cast<int>(engine::Vibrator::Requests().size()), expected);
        // Ten frames, about 0.17 seconds, let the window run out before the next key.
        Frames(10);
    }
}

TEST_F(BreakablePropsTest, AdaptiveScaleCarriesThePropsScaleToThePieces) {
    BreakableObject* prop = MakeProp("Plank", [](BreakableObject& p) {
        p.adaptiveScale = true;
        p.explosiveForce = 0;
        p.transform()->SetLocalScale({2, 1, 1});
    });
    prop->TriggerBreak();
    engine::Transform* piece = prop->Fragments()->Find("a");
    // The scale 2, 1, 1 reaches the piece times 0.95, giving 1.9, 0.95, 0.95, while its position
    // takes the full scale, moving x from 1 to 2. The prop's own scale goes back to 1, otherwise
    // the pieces under it would be stretched twice.
    EXPECT_TRUE(Near(piece->localScale(), {1.9f, 0.95f, 0.95f}));
    EXPECT_TRUE(Near(piece->localPosition(), {2, 1, 0}));
    EXPECT_TRUE(Near(prop->transform()->localScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(prop->FragmentsRigidbodies()[0]->velocity(), {0, 0, 0})) << "no push without a force";
}

TEST_F(BreakablePropsTest, ADirectedBreakPushesThePiecesAlongTheDirection) {
    // With the explosive force at 0 the push along the direction is the only one, so the velocity
    // must have x above 0 and no y.
    BreakableObject* prop = MakeProp("Vase", [](BreakableObject& p) { p.explosiveForce = 0; });
    prop->TriggerBreak({1, 0, 0}, 100.f, 10.f);
    Frames(3);
    for (const auto& body : prop->FragmentsRigidbodies()) {
        EXPECT_GT(body->velocity().x, 0.f);
        EXPECT_NEAR(body->velocity().y, 0.f, 1e-4f);
    }
}

// The level can go before the pieces' delayed steps run, and a handler can destroy the prop
// inside its own break.
TEST_F(BreakablePropsTest, TeardownBeforeTheDelayedStepsLeavesThemNothingToDo) {
    engine::LogCapture log;
    BreakableObject* torn = MakeProp("Torn");
    torn->TriggerBreak();
    // The break has just started its delayed steps; destroying at once leaves them to come due
    // without a prop.
    engine::DestroyImmediate(torn->gameObject());

    BreakableObject* selfDestroying = MakeProp("Fragile");
    // OnBeforeBreak is raised before the pieces are made, so a handler here can still stop them
    // from being created.
    selfDestroying->OnBeforeBreak.Subscribe([selfDestroying] { engine::Destroy(selfDestroying->gameObject()); });
    engine::Ref<BreakableObject> selfRef(selfDestroying);
    selfDestroying->TriggerBreak();
    EXPECT_FALSE(selfRef);
    EXPECT_EQ(selfDestroying->FragmentSet(), nullptr) << "a prop destroyed by its own handler makes no pieces";

    BreakableObject* noTemplate = MakeProp("Empty", [](BreakableObject& p) { p.fragments = nullptr; });
    int breaks = 0;
    noTemplate->OnBreak.Subscribe([&] { ++breaks; });
    noTemplate->TriggerBreak();
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no fragment template"), 1);
    Frames(4 * 60);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception"), 0);
}

TEST_F(BreakablePropsTest, ACrateDroppedOnTheFloorBreaksAndOneSetDownDoesNot) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    floor->transform()->SetPosition({0, -0.5f, 0});
    auto makeCrate = [&](const std::string& name, float height) {
        return MakeProp(name, [height](BreakableObject& p) {
            p.gameObject()->GetComponent<engine::Rigidbody>()->isKinematic = false;
            p.transform()->SetPosition({0, height, 0});
            p.explosiveForce = 0; // so no flying piece reaches the other crate
        });
    };
    // The drop must bring the crate past its durability of 5: a fall of 3.5 units at a gravity of
    // 9.81 ends at about 8.3, after about 0.85 seconds, inside the 90 frames.
    BreakableObject* dropped = makeCrate("Dropped", 4.f);
    BreakableObject* resting = makeCrate("Resting", 0.5f);
    // makeCrate puts both crates at x 0, so this one is moved out from under the other before any
    // frame runs; the floor reaches to 10.
    resting->transform()->SetPosition({8, 0.5f, 0});
    Frames(90);
    EXPECT_TRUE(dropped->IsBroken());
    EXPECT_FALSE(resting->IsBroken());
}

TEST_F(BreakablePropsTest, InterpolationIsSwitchedOnForThePiecesOfItsProp) {
    BreakableObject* prop = MakeProp("Crate");
    engine::GameObject* go = engine::GameObject::Create("Smoother");
    go->SetActive(false);
    go->AddComponent<BreakableInterpolate>()->breakableObject = prop;
    go->SetActive(true);
    prop->TriggerBreak();
    for (const auto& body : prop->FragmentsRigidbodies())
        EXPECT_EQ(body->interpolation, engine::RigidbodyInterpolation::Interpolate);
}

TEST_F(BreakablePropsTest, TheInPlaceVariantLoosensItsFrozenPieces) {
    engine::GameObject* go = engine::GameObject::Create("Statue");
    go->SetActive(false);
    engine::GameObject* alive = engine::GameObject::Create("Whole");
    alive->transform()->SetParent(go->transform(), false);
    // A root outside the statue: the loosened pieces move under it and so are no longer children
    // of the object that is destroyed a second later.
    engine::GameObject* spawnRoot = engine::GameObject::Create("Debris");
    auto* entity = go->AddComponent<CommonCollisionEntity>();
    auto* prop = go->AddComponent<OneEntityBreakableObject>();
    std::vector<engine::Rigidbody*> pieces;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* piece = engine::GameObject::Create("piece" + std::to_string(i));
        piece->transform()->SetParent(go->transform(), false);
        piece->AddComponent<engine::BoxCollider>();
        auto* body = piece->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        pieces.push_back(body);
        prop->_fragments.emplace_back(body);
    }
    engine::GameObject* effectSource = engine::GameObject::Create("Dust");
    effectSource->AddComponent<engine::ParticleSystem>();
    effectSource->SetActive(false);
    auto* effect = engine::GameObject::Create("DustSpawner")->AddComponent<EffectSpawner>();
    effect->Info.SourceEffect = effectSource->GetComponent<engine::ParticleSystem>();
    prop->_aliveSwitcher.enabledSceneObjects = {alive};
    prop->_mainCollisionEntity = entity;
    prop->_breakEffect = effect;
    prop->_canCollisionBreak = true;
    prop->_waitForDestroy = 1.f;
    prop->SetFragmentsSpawnRoot(spawnRoot->transform());
    // Waking with the fields set is what freezes the pieces; no line above makes them kinematic.
    go->SetActive(true);
    for (auto* body : pieces) EXPECT_TRUE(body->isKinematic) << "frozen while intact";

    engine::Collision soft;
    soft.relativeVelocity = {0, 5, 0};
    // Raised on the entity rather than through physics. The limit is strict here too: 5 is not
    // enough and 5.1 is.
    entity->CollisionEnteredEvent.Invoke(soft);
    EXPECT_FALSE(prop->IsBroken());
    engine::Collision hard;
    hard.relativeVelocity = {0, 5.1f, 0};
    entity->CollisionEnteredEvent.Invoke(hard);
    ASSERT_TRUE(prop->IsBroken());
    EXPECT_FALSE(alive->activeSelf());
    for (auto* body : pieces) {
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->transform()->parent(), spawnRoot->transform());
    }
    EXPECT_NE(engine::GameObject::Find("Dust"), nullptr) << "the break effect played";
    engine::Ref<engine::GameObject> statue(go);
    Frames(70);
    EXPECT_FALSE(statue);
}

TEST_F(BreakablePropsTest, RandomFragmentsComeLooseOneByOne) {
    engine::GameObject* go = engine::GameObject::Create("Wall");
    auto* prop = go->AddComponent<OneEntityBreakableObject>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* piece = engine::GameObject::Create("brick");
        piece->transform()->SetParent(go->transform(), false);
        auto* body = piece->AddComponent<engine::Rigidbody>();
        // The prop woke before it had any pieces, so they are frozen by hand here.
        body->isKinematic = true;
        prop->_fragments.emplace_back(body);
    }
    prop->BreakRandomFragment(2);
    ASSERT_EQ(prop->Fragments().size(), 1u);
    EXPECT_TRUE(prop->Fragments()[0]->isKinematic) << "the one left stays in place";
    // Asks for five with one left: the count is cut to what remains, and the list ends empty.
    prop->BreakRandomFragment(5);
    EXPECT_TRUE(prop->Fragments().empty());
}

} // namespace
