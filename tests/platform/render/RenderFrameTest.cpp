// What the server hands its driver: per-camera draw lists culled by the view volume, with
// handles, world matrices and material state, and the handles freed since the last frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/HeadlessRenderDriver.h"
#include "platform/render/scene/Light.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/display/DisplayServer.h"
#include "platform/render/RenderServer.h"
#include "platform/render/renderers/Renderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderFrameTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DisplayServer::Get().screen.width = 200;
        DisplayServer::Get().screen.height = 100;
        camera = GameObject::Create("Cam")->AddComponent<Camera>();
        camera->fieldOfView = 60;
        camera->nearClipPlane = 1;
        camera->farClipPlane = 50;
    }
    HeadlessRenderDriver& Driver() { return *RenderServer::Get().DriverAs<HeadlessRenderDriver>(); }
    std::vector<std::string> Drawn() {
        Frames(1);
        return Driver().lastViews().at(0).rendererNames;
    }
    GameObject* Box(const std::string& name, Vector3 position, std::shared_ptr<Material> material = nullptr) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, name);
        go->transform()->SetPosition(position);
        if (material) go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }
    Camera* camera = nullptr;
};

TEST_F(RenderFrameTest, OnlyWhatTouchesTheViewVolumeIsDrawn) {
    // The camera sits at the origin looking down +Z; the view is twice as wide as high.
    struct Case {
        const char* name;
        Vector3 position;
        bool drawn;
    };
    const Case cases[] = {
        {"Ahead", {0, 0, 10}, true},         {"LeftOut", {-30, 0, 10}, false}, {"RightOut", {30, 0, 10}, false},
        {"AboveOut", {0, 12, 10}, false},    {"BelowOut", {0, -12, 10}, false}, {"Behind", {0, 0, -5}, false},
        {"BeyondFar", {0, 0, 52}, false},    {"StraddlesFar", {0, 0, 50.4f}, true},
        {"StraddlesLeft", {-11.8f, 0, 10}, true}, // the side plane at z = 10 is x = -11.55
        {"InsideNear", {0, 0, 0.6f}, true},
    };
    for (const Case& c : cases) Box(c.name, c.position);
    const auto drawn = Drawn();
    for (const Case& c : cases)
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), c.name) != drawn.end(), c.drawn) << c.name;
    for (Renderer* r : RenderServer::Get().Renderers())
        EXPECT_EQ(r->isVisible(), std::find(drawn.begin(), drawn.end(), r->GetName()) != drawn.end()) << r->GetName();

    camera->orthographic = true;
    camera->orthographicSize = 2; // 8 x 4 units
    const auto ortho = Drawn();
    EXPECT_EQ(ortho, (std::vector<std::string>{"InsideNear", "Ahead", "StraddlesFar"}));
}

TEST_F(RenderFrameTest, ItemsCarryHandlesAndFollowMovesAndMeshEdits) {
    GameObject* box = Box("Box", {1, 2, 10});
    auto* renderer = box->GetComponent<MeshRenderer>();
    Frames(1);
    const RenderFrame& frame = Driver().lastFrame();
    ASSERT_EQ(frame.views.size(), 1u);
    ASSERT_EQ(frame.views[0].items.size(), 1u);
    const DrawItem first = frame.views[0].items[0];
    EXPECT_EQ(frame.views[0].camera, camera->handle());
    EXPECT_EQ(RenderResources::FindInstance(first.instance), renderer);
    EXPECT_EQ(RenderResources::FindMesh(first.mesh), Mesh::GetPrimitive(PrimitiveType::Cube).get());
    EXPECT_EQ(RenderResources::FindMaterial(first.state.material), renderer->sharedMaterial().get());
    EXPECT_EQ(first.indexCount, 36);
    EXPECT_EQ(Vector3(first.model[3]), Vector3(1, 2, 10));

    // A move of the parent reaches the child's matrix on the next frame.
    GameObject* parent = GameObject::Create("Parent");
    box->transform()->SetParent(parent->transform(), true);
    parent->transform()->SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(Vector3(Driver().lastFrame().views[0].items[0].model[3]), Vector3(1, 3, 10));

    auto own = Mesh::CreatePrimitive(PrimitiveType::Cube);
    box->GetComponent<MeshFilter>()->sharedMesh = own;
    Frames(1);
    const unsigned before = Driver().lastFrame().views[0].items[0].meshVersion;
    EXPECT_EQ(Driver().lastFrame().views[0].items[0].mesh, own->handle());
    // Editing the mesh moves its bounds: out of view once its vertices sit far to the side.
    std::vector<Vector3> shifted = own->vertices();
    for (Vector3& v : shifted) v.x += 40;
    own->SetVertices(shifted);
    Frames(1);
    EXPECT_TRUE(Driver().lastFrame().views[0].items.empty());
    EXPECT_NE(own->Version(), before);

    const unsigned materialVersion = renderer->sharedMaterial()->Version();
    renderer->sharedMaterial()->SetColor({0, 1, 0, 1});
    EXPECT_NE(renderer->sharedMaterial()->Version(), materialVersion);
}

TEST_F(RenderFrameTest, TransparentThingsDrawBackToFrontAfterOpaqueOnesGroupedByMaterial) {
    auto a = Material::Create("Standard"), b = Material::Create("Standard");
    auto glass = Material::Create("Unlit/Transparent");
    Box("A1", {0, 0, 5}, a);
    Box("B1", {0, 0, 6}, b);
    Box("A2", {0, 0, 7}, a);
    Box("GlassNear", {0, 0, 4}, glass);
    Box("GlassFar", {0, 0, 20}, glass);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(drawn.end() - 2, drawn.end())), (std::vector<std::string>{"GlassFar", "GlassNear"}));
    const auto opaque = std::vector<std::string>(drawn.begin(), drawn.begin() + 3);
    // A1 and A2 share a material, so they sit together whatever their distances.
    const auto a1 = std::find(opaque.begin(), opaque.end(), "A1") - opaque.begin();
    const auto a2 = std::find(opaque.begin(), opaque.end(), "A2") - opaque.begin();
    EXPECT_EQ(std::abs(a1 - a2), 1);
    EXPECT_EQ(Driver().lastFrame().views[0].items.back().state.blend, BlendMode::Alpha);
}

TEST_F(RenderFrameTest, IdenticalInstancedPairsShareADrawAndOthersDoNot) {
    auto crowd = Material::Create("Standard");
    crowd->enableInstancing = true;
    for (int i = 0; i < 200; ++i) Box("Member", {float(i % 20) - 10.f, float(i / 20) - 5.f, 40}, crowd);
    auto plain = Material::Create("Standard"); // instancing off: one draw each
    for (int i = 0; i < 3; ++i) Box("Prop", {float(i), 0, 20}, plain);
    Frames(1);
    EXPECT_EQ(Driver().lastDrawCalls(), 4);
    crowd->SetColor({1, 0, 0, 1}); // a change keeps them together
    Frames(1);
    EXPECT_EQ(Driver().lastDrawCalls(), 4);
}

// The server keeps what it read of a renderer until the renderer, its filter, its mesh or
// material, its transform or its object says otherwise: every kind of change shows next frame.
TEST_F(RenderFrameTest, KeptRenderersShowEveryChangeOnTheNextFrame) {
    GameObject* box = Box("Box", {0, 0, 10});
    Box("Other", {3, 0, 10});
    auto* renderer = box->GetComponent<MeshRenderer>();
    auto* filter = box->GetComponent<MeshFilter>();
    const auto item = [&]() -> const DrawItem* {
        Frames(1);
        for (const DrawItem& i : Driver().lastFrame().views.at(0).items)
            if (i.instance == renderer->handle()) return &i;
        return nullptr;
    };
    ASSERT_NE(item(), nullptr);
    Frames(3); // nothing changes: still drawn, from what was kept
    ASSERT_NE(item(), nullptr);

    box->transform()->SetPosition({1, 0, 12});
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(Vector3(item()->model[3]), Vector3(1, 0, 12));

    auto material = Material::Create("Standard");
    renderer->SetSharedMaterial(material);
    EXPECT_EQ(item()->state.material, material->handle());
    material->SetColor({0, 0, 1, 1});
    EXPECT_EQ(item()->state.color, Color(0, 0, 1, 1));
    material->enableInstancing = true;
    EXPECT_TRUE(item()->state.instancing);
    renderer->sharedMaterials = {Material::Create("Unlit/Transparent")};
    EXPECT_EQ(item()->state.blend, BlendMode::Alpha);

    const std::uint64_t key = item()->sortKey;
    renderer->sortingOrder = 5;
    EXPECT_GT(item()->sortKey, key);

    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Sphere);
    filter->sharedMesh = mesh;
    EXPECT_EQ(item()->mesh, mesh->handle());
    const int indices = item()->indexCount;
    mesh->SetTriangles({0, 1, 2});
    EXPECT_NE(item()->indexCount, indices);
    filter->sharedMesh = nullptr;
    EXPECT_EQ(item(), nullptr);
    filter->SetMesh(mesh);
    ASSERT_NE(item(), nullptr);

    renderer->SetEnabled(false);
    EXPECT_EQ(item(), nullptr);
    EXPECT_FALSE(renderer->isVisible());
    renderer->SetEnabled(true);
    ASSERT_NE(item(), nullptr);
    EXPECT_TRUE(renderer->isVisible());
    box->SetActive(false);
    EXPECT_EQ(item(), nullptr);
    box->SetActive(true);
    ASSERT_NE(item(), nullptr);

    camera->cullingMask = ~(1 << 5);
    box->SetLayer(5);
    EXPECT_EQ(item(), nullptr);
    box->SetLayer(0);
    ASSERT_NE(item(), nullptr);

    Destroy(filter);
    EXPECT_EQ(item(), nullptr);
    box->AddComponent<MeshFilter>()->sharedMesh = mesh;
    ASSERT_NE(item(), nullptr);

    // Destroyed objects leave the list in the frame they are destroyed in, and the slot they
    // free is taken by the next renderer without mixing the two up.
    Destroy(box);
    renderer = nullptr;
    Frames(1);
    for (const DrawItem& i : Driver().lastFrame().views.at(0).items)
        EXPECT_NE(RenderResources::FindInstance(i.instance), nullptr);
    EXPECT_EQ(Driver().lastFrame().views.at(0).items.size(), 1u);
    GameObject* next = Box("Next", {0, 0, 8});
    renderer = next->GetComponent<MeshRenderer>();
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(Vector3(item()->model[3]), Vector3(0, 0, 8));
    EXPECT_EQ(Driver().lastFrame().views.at(0).items.size(), 2u);
}

// What is destroyed leaves the next list built at once (its teardown waits for the end of the
// frame), and a layer change shows without a frame in between: both are told, not looked for.
TEST_F(RenderFrameTest, PendingDestroysAndLayerChangesShowInTheNextListBuilt) {
    GameObject* parent = Box("Parent", {0, 0, 10});
    GameObject* child = Box("Child", {2, 0, 10});
    child->transform()->SetParent(parent->transform(), true);
    GameObject* lone = Box("Lone", {-2, 0, 10});
    GameObject* filtered = Box("Filtered", {4, 0, 10});
    GameObject* layered = Box("Layered", {-4, 0, 10});
    Frames(2);
    const auto drawn = [] {
        std::set<std::string> names;
        const RenderFrame frame = RenderServer::Get().BuildFrame();
        for (const DrawItem& i : frame.views.at(0).items)
            if (const Renderer* r = RenderResources::FindInstance(i.instance)) names.insert(r->GetName());
        return names;
    };
    EXPECT_EQ(drawn(), (std::set<std::string>{"Parent", "Child", "Lone", "Filtered", "Layered"}));
    camera->cullingMask = ~(1 << 5);
    layered->SetLayer(5);
    EXPECT_EQ(drawn(), (std::set<std::string>{"Parent", "Child", "Lone", "Filtered"}));
    layered->SetLayer(0);
    Destroy(parent); // and its child with it
    Destroy(lone->GetComponent<MeshRenderer>());
    Destroy(filtered->GetComponent<MeshFilter>());
    EXPECT_EQ(drawn(), (std::set<std::string>{"Layered"}));
    Frames(1);
    EXPECT_EQ(Driver().lastFrame().views.at(0).items.size(), 1u);
}

// Each frame's list starts from the last frame's order; whatever the camera does, the result is
// the full order: by key, then (opaque) by material and mesh, near first (by distance bands of a
// 1024th of the far plane, taken from where the camera stood within half a band).
TEST_F(RenderFrameTest, TheDrawOrderHoldsWhileTheCameraMovesAndTurns) {
    auto a = Material::Create("Standard"), b = Material::Create("Standard");
    auto glass = Material::Create("Unlit/Transparent");
    std::vector<Transform*> boxes;
    for (int i = 0; i < 300; ++i) {
        const auto& m = i % 5 == 0 ? glass : i % 2 ? a : b;
        boxes.push_back(
            Box("B" + std::to_string(i), {float(i % 15) * 2.f - 15.f, float(i / 15 % 4) - 2.f, float(i / 60) * 6.f - 12.f}, m)
                ->transform());
    }
    camera->farClipPlane = 200;
    const float band = 2.f * 200.f / 1024.f; // one band, and half a band either way of the eye
    const auto checkOrder = [&](const char* when) {
        Frames(1);
        const auto& items = Driver().lastFrame().views.at(0).items;
        ASSERT_FALSE(items.empty()) << when;
        // Each item is its own renderer's, where that renderer stands now, once.
        std::set<RenderHandle> seen;
        for (const DrawItem& item : items) {
            const Renderer* r = RenderResources::FindInstance(item.instance);
            ASSERT_NE(r, nullptr) << when;
            ASSERT_TRUE(seen.insert(item.instance).second) << when << ": " << r->GetName() << " twice";
            ASSERT_EQ(item.model, r->transform()->localToWorldMatrix()) << when << ": " << r->GetName();
            ASSERT_EQ(item.state.material, r->sharedMaterial()->handle()) << when << ": " << r->GetName();
        }
        for (std::size_t i = 1; i < items.size(); ++i) {
            const DrawItem& p = items[i - 1];
            const DrawItem& q = items[i];
            ASSERT_LE(p.sortKey, q.sortKey) << when << " at " << i;
            if (p.sortKey == q.sortKey && q.state.blend == BlendMode::Opaque && p.state.material == q.state.material &&
                p.mesh == q.mesh)
                ASSERT_LE(p.distance, q.distance + band) << when << " at " << i;
        }
    };
    Transform* t = camera->transform();
    t->SetPosition({0, 0, -40});
    checkOrder("start");
    for (int step = 0; step < 10; ++step) {
        t->SetPosition(t->position() + Vector3(0.5f, 0, 3.f));
        checkOrder("walking");
    }
    // Small steps (the bands stay where they were taken) while some boxes move and one changes
    // material, so items are both kept in place, moved and read again.
    for (int step = 0; step < 12; ++step) {
        t->SetPosition(t->position() + Vector3(0.02f, 0, 0.03f));
        for (int i = step; i < 300; i += 37) boxes[i]->SetPosition(boxes[i]->position() + Vector3(0, 0, step % 2 ? 1.5f : -1.f));
        boxes[step * 7]->GetComponent<MeshRenderer>()->SetSharedMaterial(step % 2 ? a : glass);
        checkOrder("creeping");
    }
    t->SetRotation(math::Euler({0, 180, 0})); // everything behind is now ahead: the order flips
    checkOrder("turned");
    t->SetPosition({0, 0, 40});
    checkOrder("jumped");
}

TEST_F(RenderFrameTest, FreedResourcesAreReportedOnceAndHandlesAreNeverReused) {
    RenderHandle meshHandle = 0, textureHandle = 0, materialHandle = 0;
    {
        auto mesh = Mesh::CreatePrimitive(PrimitiveType::Quad);
        auto texture = std::make_shared<Texture2D>(2, 2);
        auto material = Material::Create("Unlit/Texture");
        meshHandle = mesh->handle();
        textureHandle = texture->handle();
        materialHandle = material->handle();
        EXPECT_EQ(RenderResources::FindMesh(meshHandle), mesh.get());
        EXPECT_EQ(RenderResources::FindTexture(meshHandle), nullptr) << "a handle of another kind";
    }
    EXPECT_EQ(RenderResources::FindMesh(meshHandle), nullptr);
    Frames(2);
    const auto& freed = Driver().freedHandles();
    for (RenderHandle h : {meshHandle, textureHandle, materialHandle})
        EXPECT_EQ(std::count(freed.begin(), freed.end(), h), 1) << h;
    auto next = std::make_shared<Mesh>();
    EXPECT_GT(next->handle(), std::max({meshHandle, textureHandle, materialHandle}));
    // A copy is a resource of its own.
    Mesh copy(*next);
    EXPECT_NE(copy.handle(), next->handle());
}

// A long headless session frees handle after handle: the driver keeps only the latest.
TEST_F(RenderFrameTest, TheHeadlessDriverKeepsOnlyTheLatestFreedHandles) {
    RenderHandle last = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < HeadlessRenderDriver::FreedKept; ++i) last = std::make_shared<Mesh>()->handle();
        Frames(1);
    }
    const auto& freed = Driver().freedHandles();
    EXPECT_LE(freed.size(), 2 * HeadlessRenderDriver::FreedKept);
    EXPECT_GE(freed.size(), HeadlessRenderDriver::FreedKept);
    EXPECT_EQ(std::count(freed.begin(), freed.end(), last), 1);
}

TEST_F(RenderFrameTest, LightsAndSettingsTravelAsPlainData) {
    auto* light = GameObject::Create("Sun")->AddComponent<Light>();
    light->transform()->SetEulerAngles({90, 0, 0});
    light->intensity = 2;
    RenderServer::Get().renderSettings.fog = true;
    Frames(1);
    const RenderFrame& frame = Driver().lastFrame();
    ASSERT_EQ(frame.lights.size(), 1u);
    EXPECT_EQ(frame.lights[0].light, light->handle());
    EXPECT_FLOAT_EQ(frame.lights[0].intensity, 2);
    EXPECT_NEAR(frame.lights[0].direction.y, -1, 1e-5f);
    EXPECT_TRUE(frame.settings.fog);
    EXPECT_EQ(frame.screenWidth, 200);
    light->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Driver().lastFrame().lights.empty());
}

} // namespace
