// Render and rig helpers: baked light data re-attached to template copies, distance-band
// culling, bone maps and bone replacement, the rig tools and the rotation script.
#include <gtest/gtest.h>

#include "gameplay/rig/CullingEntity.h"
#include "gameplay/rig/CustomCullingGroup.h"
#include "gameplay/rig/RagdollSkeletonConverter.h"
#include "gameplay/rig/RotationScript.h"
#include "gameplay/rig/SkinnedMeshRendererFixer.h"
#include "gameplay/rig/SkinnedMeshRendererUtils.h"
#include "gameplay/rig/TemplateLightmapBakeData.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/LightmapSettings.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"
#include "platform/render/assets/Texture2D.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

// Measures the length of the difference, so the tolerance of 0.001 covers the three components
// together and serves directions as well as positions.
bool Near(engine::Vector3 a, engine::Vector3 b) { return glm::length(a - b) < 1e-3f; }

// Light maps belong to engine-wide settings and not to a scene, so this fixture has to undo what a
// test writes there as well as what the base fixture cleans up.
class RenderAndRigHelpersTest : public qvtest::EngineFixture {
protected:
    // The map list and its mode are reached through static calls and would carry over into the
    // next test, where the expected indices and counts start from a known list. They are reset
    // before the base fixture takes its own things down.
    void TearDown() override {
        engine::LightmapSettings::SetLightmaps({});
        engine::LightmapSettings::SetLightmapsMode(engine::LightmapsMode::NonDirectional);
        EngineFixture::TearDown();
    }
    // Builds hierarchies top down. Passing false to SetParent keeps the local pose instead of the
    // world pose, so a new node sits at its parent's origin with a local scale of one. Without a
    // parent the node stays a root.
    engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        return go->transform();
    }
};

TEST_F(RenderAndRigHelpersTest, BakedLightMapsAreAddedOnceForTwoCopies) {
    auto existing = std::make_shared<engine::Texture2D>(4, 4);
    // One map is already in the scene, so the template's own index 0 can't be used as it stands:
    // it has to become 1 in the scene's list.
    engine::LightmapSettings::SetLightmaps({{existing, nullptr, nullptr}});
    auto colour = std::make_shared<engine::Texture2D>(4, 4);
    auto direction = std::make_shared<engine::Texture2D>(4, 4);

    engine::GameObject* prototype = engine::GameObject::Create("House");
    engine::GameObject* wall = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Wall");
    wall->transform()->SetParent(prototype->transform(), false);
    auto* lamp = engine::GameObject::Create("Lamp")->AddComponent<engine::Light>();
    lamp->transform()->SetParent(prototype->transform(), false);
    auto* data = prototype->AddComponent<TemplateLightmapBakeData>();
    data->_lightmapDatas = {{0, colour, direction, nullptr}};
    // The 0 after the renderer is an index into the template's own data, not into the scene's
    // list. The four numbers are the scale and offset expected on the copies.
    data->_rendererInfos = {{wall->GetComponent<engine::Renderer>(), 0, {0.5f, 0.5f, 0.25f, 0}}};
    data->_lightInfos = {{lamp, static_cast<int>(engine::LightmapBakeType::Mixed),
                          static_cast<int>(engine::MixedLightingMode::Shadowmask)}};

    // Both infos point at the prototype's wall and lamp. The loop below looks up the children of
    // the copies, so it passes only if copying redirected those references to the copy's own
    // parts.
    engine::GameObject* first = engine::Instantiate(prototype);
    engine::GameObject* second = engine::Instantiate(prototype);
    first->GetComponent<TemplateLightmapBakeData>()->Initialize();
    // The second copy brings the same textures. It has to find the map added by the first and
    // reuse index 1, or the list would grow to three.
    second->GetComponent<TemplateLightmapBakeData>()->Initialize();

    const auto& maps = engine::LightmapSettings::lightmaps();
    ASSERT_EQ(maps.size(), 2u) << "the scene's map and the template's, once";
    EXPECT_EQ(maps[0].lightmapColor, existing);
    EXPECT_EQ(maps[1].lightmapColor, colour);
    // The scene's own map has no direction texture, yet the mode becomes directional, so here the
    // mode follows the template's data.
    EXPECT_EQ(engine::LightmapSettings::lightmapsMode(), engine::LightmapsMode::CombinedDirectional);
    for (engine::GameObject* copy : {first, second}) {
        auto* renderer = copy->transform()->Find("Wall")->gameObject()->GetComponent<engine::Renderer>();
        EXPECT_EQ(renderer->lightmapIndex, 1);
        EXPECT_EQ(renderer->lightmapScaleOffset, engine::Vector4(0.5f, 0.5f, 0.25f, 0));
        const auto& output = copy->transform()->Find("Lamp")->gameObject()->GetComponent<engine::Light>()->bakingOutput;
        EXPECT_TRUE(output.isBaked);
        EXPECT_EQ(output.lightmapBakeType, engine::LightmapBakeType::Mixed);
        EXPECT_EQ(output.mixedLightingMode, engine::MixedLightingMode::Shadowmask);
        EXPECT_EQ(output.probeOcclusionLightIndex, 0);
    }

    // One map without a direction texture turns the whole scene non-directional; a renderer
    // naming a map the data lacks is reported and left alone.
    auto* flat = engine::GameObject::Create("Shed")->AddComponent<TemplateLightmapBakeData>();
    // Roof is not a child of Shed. The data reaches renderers by reference, so the hierarchy plays
    // no part in this half of the test.
    engine::GameObject* roof = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Roof");
    flat->_lightmapDatas = {{0, std::make_shared<engine::Texture2D>(2, 2), nullptr, nullptr}};
    // Index 3 is out of range on purpose: the data holds a single map, with index 0.
    flat->_rendererInfos = {{roof->GetComponent<engine::Renderer>(), 3, {1, 1, 0, 0}}};
    engine::LogCapture log;
    flat->Initialize();
    EXPECT_EQ(engine::LightmapSettings::lightmapsMode(), engine::LightmapsMode::NonDirectional);
    // Two maps from before plus Shed's one. The bad renderer entry does not stop the map itself
    // from being added.
    EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 3u);
    EXPECT_EQ(roof->GetComponent<engine::Renderer>()->lightmapIndex, -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "does not hold"), 1);
}

// GetBones walks depth first: Hips, Spine, Spine/Arm, Head, then Hips/Arm. Bones are keyed by bare
// name, so two nodes called Arm compete for one entry and the one met first keeps it.
TEST_F(RenderAndRigHelpersTest, BoneMapsKeepTheFirstOfANameAndSkipIgnoredBones) {
    engine::Transform* root = Node("Hips");
    engine::Transform* spine = Node("Spine", root);
    engine::Transform* armA = Node("Arm", spine);
    engine::Transform* armB = Node("Arm", root); // met after Spine/Arm in hierarchy order
    engine::Transform* head = Node("Head", spine);
    std::vector<engine::Ref<engine::Transform>> ignored{head};

    auto bones = SkinnedMeshRendererUtils::GetBones(root, &ignored);
    // Five nodes give three entries: Head is ignored and the second Arm loses to the first.
    EXPECT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones.at("Hips").Get(), root);
    EXPECT_EQ(bones.at("Arm").Get(), armA);
    EXPECT_NE(bones.at("Arm").Get(), armB);
    EXPECT_EQ(bones.count("Head"), 0u);
    // A null root is a valid argument and gives an empty map; the list of ignored bones may be
    // left out.
    EXPECT_TRUE(SkinnedMeshRendererUtils::GetBones(nullptr).empty());
}

// A skinned mesh refers to its bones by position in the array. Replacement therefore has to keep
// the origin's order and length, even where the new skeleton lacks a bone, or the vertices after
// the gap would follow the wrong bones.
TEST_F(RenderAndRigHelpersTest, ReplacingBonesFollowsTheOriginsOrderAndKeepsMissingSlots) {
    engine::Transform* skin = Node("SkinSkeleton");
    engine::Transform* skinHips = Node("Hips", skin);
    engine::Transform* skinTail = Node("Tail", skin);
    engine::Transform* skinHead = Node("Head", skin);
    auto* origin = Node("SkinMesh")->gameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    // The order differs from the hierarchy's Hips, Tail, Head, so a result filled in hierarchy
    // order would fail the checks below.
    origin->bones = {skinHead, skinTail, skinHips};
    origin->SetLocalBounds({{0, 1, 0}, {0.5f, 1, 0.5f}});

    engine::Transform* body = Node("Body");
    engine::Transform* hips = Node("Hips", body);
    // Head hangs under Hips here but beside it in the skin's skeleton. The match goes by name and
    // ignores the path.
    engine::Transform* headBone = Node("Head", hips);
    auto* target = Node("BodyMesh")->gameObject()->AddComponent<engine::SkinnedMeshRenderer>();

    engine::LogCapture log;
    SkinnedMeshRendererUtils::ReplaceBones(target, origin, SkinnedMeshRendererUtils::GetBones(body));
    ASSERT_EQ(target->bones.size(), 3u) << "a missing bone keeps its slot";
    EXPECT_EQ(target->bones[0].Get(), headBone);
    EXPECT_FALSE(target->bones[1]) << "Tail is not in the skeleton";
    EXPECT_EQ(target->bones[2].Get(), hips) << "later bones stay aligned";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Tail"), 1);
    EXPECT_TRUE(Near(target->localBounds().center, {0, 1, 0}));
    EXPECT_TRUE(Near(target->localBounds().extents, {0.5f, 1, 0.5f}));

    // The fixer does the same through its cached map and takes the skeleton root as root bone.
    auto* fixer = target->gameObject()->AddComponent<SkinnedMeshRendererFixer>();
    fixer->_skeletonRoot = body;
    fixer->SetOriginRenderer(origin);
    fixer->Fix();
    EXPECT_EQ(target->rootBone.Get(), body);
    EXPECT_EQ(target->bones[2].Get(), hips);
    Node("Head", body); // the last "Head" in hierarchy order now sits directly under the root
    // The new Head was created after Fix, so the skeleton must be read again here and not taken
    // from the earlier map. The fixer lets the last bone of a name win, the opposite of GetBones,
    // where the first one stays.
    fixer->ReplaceRootBone();
    EXPECT_NE(target->bones[0].Get(), headBone);
    EXPECT_EQ(target->bones[0]->parent(), body);
}

// Distances of 10 and 30 make band 0 reach to 10 and band 1 to 30. They are measured from the
// target and not from the camera, which stands still through the whole test while the visible tree
// changes.
TEST_F(RenderAndRigHelpersTest, EntitiesShowWithinTheirBandsAroundTheTarget) {
    engine::GameObject* cameraGo = engine::GameObject::Create("Camera");
    cameraGo->transform()->SetPosition({0, 0, -5});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->farClipPlane = 1000;
    engine::Transform* target = Node("Player");

    auto* group = engine::GameObject::Create("Culling")->AddComponent<DynamicCustomCullingGroup>();
    group->_distances = {10, 30};
    group->Initialize(camera, target);
    engine::GameObject* near = engine::GameObject::Create("NearTree");
    auto* nearEntity = near->AddComponent<GoCullingEntity>();
    engine::GameObject* far = engine::GameObject::Create("FarTree");
    far->transform()->SetPosition({0, 0, 20});
    // This entity lives on a separate holder and switches another object through _go, while the
    // near one sits on the very object it switches. Both arrangements have to work.
    auto* farEntity = engine::GameObject::Create("FarHolder")->AddComponent<GoCullingEntity>();
    farEntity->_go = far;
    group->AddData({near->transform(), nearEntity, true, 1.f});
    group->AddData({far->transform(), farEntity, true, 1.f});
    nearEntity->_go = near;
    Frames(2);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_FALSE(far->activeSelf()) << "band 1 is beyond its max visible index 0";

    // From z 18 the far tree at z 20 is 2 away and enters band 0, while the near tree at z 0 drops
    // to band 1, so the two swap.
    target->SetPosition({0, 0, 18});
    Frames(2);
    EXPECT_TRUE(far->activeSelf());
    EXPECT_FALSE(near->activeSelf()) << "now 18 away: band 1";

    // A freshly built record is passed, so the entry is found by its contents and not by the
    // address of the one that was added.
    group->Remove({near->transform(), nearEntity, true, 1.f});
    engine::LogCapture log;
    // Removing an entry twice reports one error and leaves the count alone: the far tree is still
    // held.
    group->Remove({near->transform(), nearEntity, true, 1.f});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "does not hold"), 1);
    EXPECT_EQ(group->Count(), 1);
    group->Dispose();
    // A second Dispose must be harmless.
    group->Dispose();
    EXPECT_FALSE(group->IsInitialized());
    // This puts the far tree 20 away again, in band 1, where a live group would hide it.
    target->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(far->activeSelf()) << "a disposed group changes nothing";
}

TEST_F(RenderAndRigHelpersTest, AStaticGroupBakesItsChildren) {
    auto* group = engine::GameObject::Create("Props")->AddComponent<StaticCustomCullingGroup>();
    engine::GameObject* rock = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Rock");
    rock->transform()->SetParent(group->transform(), false);
    // The unit cube becomes 4 by 2 by 2, so its largest size is 4 and the baked radius 2.
    rock->transform()->SetLocalScale({4, 2, 2});
    rock->isStatic = true;
    auto* entity = rock->AddComponent<RendererCullingEntity>();
    entity->_renderer = rock->GetComponent<engine::Renderer>();
    group->Bake();
    ASSERT_EQ(group->_infos.size(), 1u);
    EXPECT_FALSE(group->_infos[0].IsDynamic);
    EXPECT_NEAR(group->_infos[0].Radius, 2.f, 1e-3f) << "half the renderer's largest size";
    group->_distances = {5};
    // The camera may be null here, and the count comes from the baked entry without a call to
    // AddData.
    group->Initialize(nullptr, group->transform());
    EXPECT_EQ(group->Count(), 1);
    engine::Destroy(group->gameObject());
    Frames(2); // destroyed with an engine group alive: it is released, not left reporting
}

// ChangeRig pairs bones by name under the chosen check and copies the local pose; FixScale then
// moves the root's scale into its children.
TEST_F(RenderAndRigHelpersTest, RigToolsCopyPosesAndFoldTheRootScale) {
    engine::Transform* from = Node("Source");
    engine::Transform* fromArm = Node("mixamo:Arm", from);
    fromArm->SetLocalPosition({1, 2, 3});
    fromArm->SetLocalScale({2, 2, 2});
    engine::Transform* to = Node("Target");
    engine::Transform* toArm = Node("Arm", to);
    to->SetLocalScale({0.5f, 0.5f, 0.5f});

    auto* converter = engine::GameObject::Create("Converter")->AddComponent<RagdollSkeletonConverter>();
    converter->_fromRagdollRoot = from;
    converter->_toRagdollRoot = to;
    converter->_checkType = RagdollSkeletonConverter::CheckType::Equals;
    converter->ChangeRig();
    EXPECT_TRUE(Near(toArm->localPosition(), {0, 0, 0})) << "no bone of the same name";
    // The source name "mixamo:Arm" contains the target name "Arm", so the pair that failed under
    // Equals now matches. With renaming on, the target bone also takes the source's full name.
    converter->_checkType = RagdollSkeletonConverter::CheckType::ContainsInFrom;
    converter->_shouldRename = true;
    converter->ChangeRig();
    EXPECT_TRUE(Near(toArm->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(toArm->localScale(), {2, 2, 2}));
    EXPECT_EQ(toArm->gameObject()->GetName(), "mixamo:Arm");

    converter->FixScale();
    EXPECT_TRUE(Near(to->localScale(), {1, 1, 1}));
    // The root's 0.5 is multiplied into the child's position, {1, 2, 3} to {0.5, 1, 1.5}, while
    // the root goes to 1. The arm therefore keeps its place in the world.
    EXPECT_TRUE(Near(toArm->localPosition(), {0.5f, 1, 1.5f}));
}

TEST_F(RenderAndRigHelpersTest, RotationScriptTurnsAQuarterPerSecondAboutItsUpAxis) {
    engine::GameObject* go = engine::GameObject::Create("Fan");
    // Tipping the object by 90 degrees takes its up axis away from the world's, so a turn about
    // the world's axis would move it and fail the check.
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* spin = go->AddComponent<RotationScript>();
    spin->Y = true;
    spin->speedy = 90;
    // A large speed on an axis that is switched off would show at once if the flag were ignored.
    spin->speedx = 1000; // axis off
    const engine::Vector3 up = go->transform()->up();
    const engine::Vector3 forward = go->transform()->forward();
    Frames(60);
    EXPECT_TRUE(Near(go->transform()->up(), up)) << "turned about its own up axis";
    // Sixty frames make one second, so 90 degrees a second leaves the two directions at right
    // angles. The tolerance of 0.02 is a little over one degree, less than the 1.5 degrees of a
    // single frame, so even one frame too many or too few fails.
    EXPECT_NEAR(glm::dot(go->transform()->forward(), forward), 0.f, 0.02f) << "a quarter turn";
}

} // namespace
