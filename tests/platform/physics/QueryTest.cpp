/*
 * Checks what rays and overlap shapes find, and how layers and trigger settings filter the
 * results. The shared scene is a column on the y axis: ground with its top at 0, a trigger zone
 * from 1 to 3 and a crate from 4.5 to 5.5, so expected hits follow from plain arithmetic. Masks
 * are built from layer names, which the fixture registers before it places anything. Most tests
 * query without running a frame, so objects must be found as soon as they are built or moved.
 */
#include "PhysicsFixture.h"

using namespace engine;

namespace qvtest {
namespace {

class Queries : public PhysicsFixture {
public:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The names must be registered before NameToLayer is called below, which gives -1 for a
        // name it doesn't know. They also have to come after the base SetUp, which resets them.
        LayerMask::SetLayerName(8, "Ground");
        LayerMask::SetLayerName(9, "PickupObjects");
        ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        ground->SetLayer(LayerMask::NameToLayer("Ground"));
        // The zone is left on the Default layer, so a mask can pick it out from the ground and the
        // crate.
        zone = Box("Zone", {0, 2, 0}, {2, 2, 2}, true);
        crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
        crate->SetLayer(LayerMask::NameToLayer("PickupObjects"));
    }
    GameObject* ground = nullptr;
    GameObject* zone = nullptr;
    GameObject* crate = nullptr;
};

TEST_F(Queries, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "PickupObjects");
    // An index past the last layer gives an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // The unknown name adds no bit, leaving 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask("Ground", "PickupObjects", "Nowhere"), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Default"}), 1);
    EXPECT_TRUE(LayerMask(LayerMask::GetMask("Ground")).Contains(8));
    // Setting the array replaces the whole table, so the names registered in SetUp are gone and
    // only layer 31 can be looked up here.
    std::array<std::string, LayerMask::Count> names{};
    names[31] = "Last";
    Physics::SetLayerNames(names);
    EXPECT_EQ(LayerMask::NameToLayer("Last"), 31);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
}

// A ray straight down from above everything, as the ground probes cast it.
struct RayCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::vector<std::string> layers; // empty: every layer
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* firstHit; // "" for none
    // Compared in order, nearest hit first.
    std::vector<std::string> allHits;
};

class RayCases : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, DownwardRay) {
    const RayCase& c = GetParam();
    // An empty list needs its own branch: a mask with no bits hits nothing, as the
    // UnknownLayerName case shows.
    const int mask = c.layers.empty() ? Physics::AllLayers : LayerMask::GetMask(c.layers);
    const Ray ray({0, 10, 0}, {0, -1, 0});
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, c.maxDistance, mask, c.triggers);
    // The collider is read only after a hit, since it may be null otherwise.
    EXPECT_EQ(found ? hit.collider->GetName() : std::string(), c.firstHit);
    std::vector<std::string> all;
    for (const RaycastHit& h : Physics::RaycastAll(ray, c.maxDistance, mask, c.triggers)) all.push_back(h.collider->GetName());
    EXPECT_EQ(all, c.allHits);
}

// From y = 10 the ray meets the crate at distance 4.5, the zone at 7 and the ground at 10, so a
// length of 9.5 ends half a unit above the ground. DefaultLayerTriggerOnly expects the zone under
// UseGlobal, so the global setting must start out letting queries hit triggers.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayCases,
    ::testing::Values(
        RayCase{"GroundOnly", {"Ground"}, QueryTriggerInteraction::UseGlobal, 100, "Ground", {"Ground"}},
        RayCase{"EverythingWithTriggers", {}, QueryTriggerInteraction::Collide, 100, "Crate", {"Crate", "Zone", "Ground"}},
        RayCase{"EverythingIgnoringTriggers", {}, QueryTriggerInteraction::Ignore, 100, "Crate", {"Crate", "Ground"}},
        RayCase{"DefaultLayerTriggerOnly", {"Default"}, QueryTriggerInteraction::UseGlobal, 100, "Zone", {"Zone"}},
        RayCase{"TooShortForTheGround", {"Ground"}, QueryTriggerInteraction::UseGlobal, 9.5f, "", {}},
        RayCase{"UnknownLayerName", {"Nowhere"}, QueryTriggerInteraction::Collide, 100, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, HitReportsPointNormalDistanceAndBody) {
    auto* body = crate->AddComponent<Rigidbody>();
    body->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100.f, LayerMask::GetMask("PickupObjects")));
    // The crate's top is 5 + 0.5 = 5.5, and 10 - 5.5 leaves a distance of 4.5.
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform(), crate->transform());
    // The global setting decides for UseGlobal.
    Physics::SetQueriesHitTriggers(false);
    // At y = 2 this level ray passes below the crate and above the ground, so only the zone can be
    // hit. It misses under the global setting, then hits once Collide is asked for explicitly.
    EXPECT_FALSE(Physics::Raycast({0, 2, 5}, {0, 0, -1}, hit));
    ASSERT_TRUE(Physics::Raycast({0, 2, 5}, {0, 0, -1}, hit, 100.f, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, zone->GetComponent<BoxCollider>());
}

TEST_F(Queries, DegenerateRaysHitNothing) {
    RaycastHit hit;
    // A zero direction, a zero length and a negative length each count as a miss, and the hit
    // keeps its null collider throughout.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 0.f));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, -3.f));
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(Queries, ObjectsMovedByCodeAreSeenAtOnce) {
    // No frame runs between the move and the ray, so the query itself has to take account of the
    // new position. Deactivating the crate must take effect just as directly.
    crate->transform()->SetPosition({10, 5, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 10, 10}, {0, -1, 0}, hit, 100.f, LayerMask::GetMask("PickupObjects")));
    EXPECT_EQ(hit.collider->gameObject(), crate);
    crate->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({10, 10, 10}, {0, -1, 0}, hit, 100.f, LayerMask::GetMask("PickupObjects")));
}

TEST_F(Queries, SphereAndBoxOverlap) {
    // Keeps the order of the results, so the comparisons below also fix that the ground comes
    // before the zone.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->GetName());
        return out;
    };
    // The sphere spans y 0.5 to 1.5, reaching the zone at 1 but not the ground at 0. The next one
    // spans -0.2 to 1.8 and reaches both.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 0.5f)), (std::vector<std::string>{"Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.8f, 0}, 1.f)), (std::vector<std::string>{"Ground", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.8f, 0}, 1.f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Ground"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 4, 0}, {0.2f, 2.f, 0.2f}, Quaternion(1, 0, 0, 0), LayerMask::GetMask("PickupObjects"))),
              (std::vector<std::string>{"Crate"}));
    EXPECT_TRUE(Physics::OverlapSphere({30, 30, 30}, 1.f).empty());
    // A sphere of zero radius finds nothing, even though its centre lies on the ground's top face.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.f).empty());
    EXPECT_TRUE(Physics::CheckSphere({0, 5, 0}, 0.1f));
}

TEST_F(Queries, LayerCollisionMatrixApi) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    Physics::IgnoreLayerCollision(8, 9);
    // The pair is set as (8, 9) and read as (9, 8), because ignoring works both ways. The server's
    // own mask must show the same change.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(World().GetLayerCollisionMask(8) & (1 << 9), 0);
    Physics::IgnoreLayerCollision(9, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    // A row set from a mask also sets the column.
    Physics::SetLayerCollisionMask(3, (1 << 3) | (1 << 5));
    EXPECT_EQ(Physics::GetLayerCollisionMask(3), (1 << 3) | (1 << 5));
    // Layer 3 now collides only with 3 and 5, so layer 0 loses its bit for 3 while layer 5 keeps
    // its own.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(5, 3));
    EXPECT_EQ(Physics::GetLayerCollisionMask(0) & (1 << 3), 0);
    LogCapture capture;
    // Layers run from 0 to 31, so 32 is refused with an error. Reading a pair with an invalid
    // layer answers false.
    Physics::IgnoreLayerCollision(8, 32);
    EXPECT_EQ(capture.Count(LogLevel::Error, "0..31"), 1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 3));
}

} // namespace
} // namespace qvtest

namespace qvtest {
namespace {

// The head has a collider but no Rigidbody of its own, so it becomes part of the body on its
// parent. A hit therefore names the head as collider and the root's body as rigidbody.
TEST_F(Queries, RayHitsTheChildColliderOfACompoundBody) {
    auto* root = GameObject::Create("Character");
    root->transform()->SetPosition({5, 1, 5});
    auto* body = root->AddComponent<Rigidbody>();
    body->isKinematic = true;
    root->AddComponent<CapsuleCollider>();
    auto* head = Child(root, "Head", {0, 1.5f, 0});
    head->AddComponent<SphereCollider>()->radius = 0.3f;
    head->SetLayer(9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 100.f, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject(), head);
    EXPECT_EQ(hit.rigidbody, body);
    // The head's centre is at 1 + 1.5 = 2.5, and its radius of 0.3 puts the top at 2.8.
    EXPECT_NEAR(hit.point.y, 2.8f, 1e-3f);
    // The head's own layer decides, even though it is part of the body.
    ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 100.f, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.collider->gameObject(), root);
    // With the head filtered out, the ray goes on to the capsule's top, one unit above the root at
    // y = 1.
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
    // A mask of only the head's layer finds the head and nothing of the capsule below it; a
    // layer none of the body's colliders is on finds nothing, until one moves onto it.
    ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 100.f, 1 << 9));
    EXPECT_EQ(hit.collider->gameObject(), head);
    // The head reaches down to 2.5 - 0.3 = 2.2, so a ray starting at 2 is already under it, and
    // the capsule is not on layer 9.
    EXPECT_FALSE(Physics::Raycast({5, 2.f, 5}, {0, -1, 0}, hit, 100.f, 1 << 9)) << "below the head";
    EXPECT_FALSE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 100.f, 1 << 10));
    // The sphere encloses the head, so only the layer filter can leave the result empty.
    EXPECT_TRUE(Physics::OverlapSphere({5, 2.5f, 5}, 0.5f, 1 << 10).empty());
    // Moving the head to layer 10 makes the same ray and sphere find it, here after one frame. The
    // count of one shows that the capsule, still on Default, stays out.
    head->SetLayer(10);
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 100.f, 1 << 10));
    EXPECT_EQ(hit.collider->gameObject(), head);
    EXPECT_EQ(Physics::OverlapSphere({5, 2.5f, 5}, 0.5f, 1 << 10).size(), 1u);
}

} // namespace
} // namespace qvtest
