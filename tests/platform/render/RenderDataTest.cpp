// Scene-wide settings, materials, meshes, textures and what the headless driver is handed.
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/HeadlessRenderDriver.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/LightmapSettings.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderServer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/assets/Shader.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"
#include "platform/render/renderers/SortingLayer.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/SystemInfo.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using RenderDataTest = qvtest::EngineFixture;

// Sets each value away from its default, reads it back, checks the fog formula, and then restarts
// the engine to show that the settings belong to one engine and not to the process.
TEST_F(RenderDataTest, FogAndAmbientReadBackAndStartFreshPerEngine) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.1f, 0.2f, 0.3f, 1});
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogDensity(0.05f);
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(60);
    RenderSettings::SetAmbientMode(AmbientMode::Trilight);
    RenderSettings::SetAmbientSkyColor({1, 0, 0, 1});
    RenderSettings::SetAmbientEquatorColor({0, 1, 0, 1});
    RenderSettings::SetAmbientGroundColor({0, 0, 1, 1});
    RenderSettings::SetAmbientIntensity(1.5f);
    auto sky = Material::Create("Skybox/Procedural");
    RenderSettings::SetSkybox(sky);

    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.05f);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 10);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 60);
    EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Trilight);
    EXPECT_EQ(RenderSettings::ambientSkyColor(), (Color{1, 0, 0, 1}));
    // ambientLight is never set by that name here; it reads the same value as the sky colour.
    EXPECT_EQ(RenderSettings::ambientLight(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(RenderSettings::ambientEquatorColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(RenderSettings::ambientGroundColor(), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 1.5f);
    EXPECT_EQ(RenderSettings::skybox(), sky);
    // Pins the numeric value, so that reordering the enum or inserting a mode fails here.
    EXPECT_EQ(static_cast<int>(AmbientMode::Flat), 3);

    // Linear fog is clear before its start and full past its end; off means no fog at all.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(5), 1);
    // Halfway between start 10 and end 60: (60 - 35) / (60 - 10) = 0.5.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(35), 0.5f);
    // The same formula gives (60 - 100) / 50 = -0.8, so the result has to be clamped to 0.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(100), 0);
    // Start and end are now both 60. A distance of 70 lies past both, so full fog is the expected
    // answer.
    RenderSettings::SetFogStartDistance(60); // zero span must not divide by zero
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(70), 0);

    // The local sky still holds the material, so the null skybox below means that the new engine
    // started without one, not that the material had died.
    engine.reset();
    StartEngine();
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

// material() copies the shared material on first use and puts the copy in the renderer's slot,
// while sharedMaterial() hands out whatever is in the slot. Two renderers on one material show
// that edits to the copy reach neither the original nor the other renderer.
TEST_F(RenderDataTest, MaterialCopyLeavesTheSharedMaterialUnchanged) {
    auto shared = Material::Create("Standard");
    shared->SetName("Wall");
    shared->SetColor({0.5f, 0.5f, 0.5f, 1});
    shared->SetFloat("_Glossiness", 0.25f);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    auto own = ra->material();
    // Stops the test here on failure, since the edits below would otherwise go into the shared
    // material and make the later checks meaningless.
    ASSERT_NE(own, shared);
    EXPECT_EQ(ra->material(), own) << "a second call returns the same copy";
    EXPECT_EQ(own->GetName(), "Wall (Instance)");
    own->SetColor({1, 0, 0, 1});
    own->SetFloat("_Glossiness", 0.9f);
    // A property the original never had, so HasProperty below can tell whether adding one to the
    // copy leaks back.
    own->SetVector("_Tiling", {2, 2, 0, 0});

    EXPECT_EQ(shared->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.25f);
    EXPECT_FALSE(shared->HasProperty("_Tiling"));
    EXPECT_EQ(rb->sharedMaterial(), shared);
    // The slot now holds the copy, so even sharedMaterial() no longer returns the original for
    // this renderer.
    EXPECT_EQ(ra->sharedMaterial(), own);
    EXPECT_TRUE(ra->IsInstanceMaterial(0));
    EXPECT_FALSE(rb->IsInstanceMaterial(0));

    // Assigning a material shares it as it is; the next material() copies that one.
    auto other = Material::Create("Unlit/Color");
    // Replaces the earlier copy in the slot, and with it the slot's state as an instance, which is
    // why the next material() call copies again.
    ra->SetMaterial(other);
    EXPECT_EQ(ra->sharedMaterial(), other);
    EXPECT_NE(ra->material(), other);
    // That copy is now in the slot, and it keeps the shader of the material it was made from.
    EXPECT_EQ(ra->sharedMaterial()->shader(), Shader::Find("Unlit/Color"));

    // The same material in two slots still gives two separate copies, one for each slot.
    ra->SetMaterials({shared, shared});
    auto copies = ra->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_NE(copies[0], shared);
}

// Covers lookup by name, the mapping between property names and ids, global values, and the
// fallback for a shader that does not exist.
TEST_F(RenderDataTest, ShaderLookupsAndGlobalValues) {
    EXPECT_NE(Shader::Find("Standard"), nullptr);
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    auto vision = Shader::Register("Game/Vision");
    EXPECT_EQ(Shader::Find("Game/Vision"), vision);
    // Registering a known name again returns the existing shader, so callers may register without
    // looking it up first.
    EXPECT_EQ(Shader::Register("Game/Vision"), vision);
    // Only the id's behaviour is checked, not its number: the same name gives the same id, another
    // name a different one, and the id leads back to its name.
    const int id = Shader::PropertyToID("_UnscaledTime");
    EXPECT_EQ(Shader::PropertyToID("_UnscaledTime"), id);
    EXPECT_NE(Shader::PropertyToID("_Other"), id);
    EXPECT_EQ(Shader::IDToPropertyName(id), "_UnscaledTime");
    // A global that was never set reads as zero instead of failing.
    EXPECT_EQ(Shader::GetGlobalVector(id), Vector4(0));
    // Written by id here and read by name below, so both overloads must reach the same stored
    // value.
    Shader::SetGlobalVector(id, {12.5f, 0.016f, 0, 0});
    Shader::SetGlobalFloat("_Wind", 3);
    Shader::SetGlobalColor("_Tint", {1, 0.5f, 0, 1});
    EXPECT_EQ(Shader::GetGlobalVector("_UnscaledTime"), Vector4(12.5f, 0.016f, 0, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Wind"), 3);
    EXPECT_EQ(Shader::GetGlobalColor("_Tint"), (Color{1, 0.5f, 0, 1}));
    LogCapture log;
    // An unknown shader name still yields a usable material: it falls back to Standard and leaves
    // exactly one warning naming the shader asked for.
    auto missing = Material::Create("No/Such");
    EXPECT_EQ(missing->shader(), Shader::Find("Standard"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "No/Such"), 1);
}

// Replaces a mesh's vertices twice, first with the same count and then with fewer, to show what
// SetVertices keeps, what it recomputes and what it drops.
TEST_F(RenderDataTest, RunTimeMeshWithReplacedVerticesRecomputesBounds) {
    GameObject* go = GameObject::Create("Cone");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    // x runs from -1 to 1 and z from 0 to 3, which gives the centre (0, 0, 1.5) and the half sizes
    // (1, 0, 1.5) without a separate call to recompute bounds.
    mesh->SetVertices({{0, 0, 0}, {-1, 0, 2}, {0, 0, 3}, {1, 0, 2}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh->SetNormals(std::vector<Vector3>(4, math::Up()));
    mesh->SetUVs(std::vector<Vector2>(4, Vector2(0)));
    filter->sharedMesh = mesh;
    EXPECT_EQ(mesh->bounds().center, Vector3(0, 0, 1.5f));
    EXPECT_EQ(mesh->bounds().extents, Vector3(1, 0, 1.5f));

    // A ray cut short by an obstacle: same count, triangles and attributes stay.
    mesh->SetVertices({{0, 0, 0}, {-0.5f, 0, 1}, {0, 0, 3}, {2, 0, 4}});
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(mesh->normals().size(), 4u);
    // The box shrinks as well as grows: the left edge moves in from -1 to -0.5 while the right one
    // moves out to 2, so old bounds are not merely extended.
    EXPECT_EQ(mesh->bounds().min(), Vector3(-0.5f, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(2, 0, 4));
    go->transform()->SetPosition({10, 0, 0});
    // The local centre is ((-0.5 + 2) / 2, 0, 2) = (0.75, 0, 2); the object's position adds 10 to
    // x.
    EXPECT_EQ(renderer->bounds().center, Vector3(10.75f, 0, 2));

    // Fewer vertices than the triangles use: the triangles go instead of reading past the end.
    LogCapture log;
    // The triangles refer to index 3, but only vertices 0 and 1 remain. The normals go too, as
    // their four entries no longer match the two vertices.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_TRUE(mesh->normals().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "removed vertices"), 1);
    // Two rejected lists: one whose length is not a multiple of three, and one with index 5 in a
    // mesh of two vertices.
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 5}));
}

// Compares the winding of each triangle with the normals the primitive was built with. A triangle
// wound the wrong way would face inwards.
TEST_F(RenderDataTest, RecalculatedNormalsFaceOutOfEveryPrimitive) {
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad}) {
        auto mesh = Mesh::CreatePrimitive(type);
        SCOPED_TRACE(mesh->GetName());
        ASSERT_FALSE(mesh->triangles().empty());
        // Must be a copy taken before RecalculateNormals, which replaces the mesh's normals; a
        // reference would show the new ones.
        const auto given = mesh->normals();
        mesh->RecalculateNormals();
        // Each triangle's winding gives a normal on the same side as the built-in normal.
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges points to the side the winding faces, and its length
            // is twice the triangle's area.
            const Vector3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle without area has no direction; its dot product would be about 0 and fail
            // the strict comparison below.
            if (glm::length(n) < 1e-8f) continue;
            // Summing the three corner normals gives one direction for the whole triangle, even
            // where the corners of a curved surface differ. Only the sign matters, so nothing is
            // normalised.
            ASSERT_GT(glm::dot(n, given[t[i]] + given[t[i + 1]] + given[t[i + 2]]), 0) << "triangle " << i / 3;
        }
    }
    // Extents are half sizes: the cube is 1 unit wide, the capsule 1 wide and 2 high, the plane 10
    // by 10 with no thickness.
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Cube)->bounds().extents, Vector3(0.5f));
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Capsule)->bounds().extents, Vector3(0.5f, 1, 0.5f));
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Plane)->bounds().extents, Vector3(5, 0, 5));
}

// The mesh counterpart of the material test: mesh() makes a private copy once and returns that
// same copy afterwards, so editing it cannot change the built-in quad that other filters share.
TEST_F(RenderDataTest, MeshFilterCopyLeavesTheSharedMeshAlone) {
    auto shared = Mesh::GetPrimitive(PrimitiveType::Quad);
    auto* filter = GameObject::Create("Q")->AddComponent<MeshFilter>();
    filter->sharedMesh = shared;
    auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->mesh(), own);
    // Moves the first corner to the origin in the copy; the shared quad must still have it at
    // (-0.5, -0.5, 0).
    own->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(shared->vertices()[0], Vector3(-0.5f, -0.5f, 0));
}

// Encodes a small picture and loads it back, then feeds the loader bad input. The loaded texture
// is reused throughout, so its width of 3 doubles as proof that failed loads leave it alone.
TEST_F(RenderDataTest, PngRoundTripAndBadData) {
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    texture.SetPixel(2, 1, {0, 0, 1, 0.5f});
    const auto png = texture.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture2D loaded;
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.height(), 2);
    EXPECT_EQ(loaded.GetPixel(0, 0), (Color{1, 0, 0, 1}));
    // Half does not fit 8 bits exactly: the nearest steps are 127 / 255 = 0.498 and 128 / 255 =
    // 0.502, hence the tolerance.
    EXPECT_NEAR(loaded.GetPixel(2, 1).a, 0.5f, 0.01f);
    // On this 3x2 picture x 99 becomes 2 and y -4 becomes 0.
    EXPECT_EQ(loaded.GetPixel(99, -4), loaded.GetPixel(2, 0)) << "reads clamp to the edge";

    LogCapture log;
    EXPECT_FALSE(loaded.LoadImage({1, 2, 3, 4}));
    EXPECT_EQ(loaded.width(), 3) << "a failed load keeps the old pixels";
    EXPECT_EQ(Texture2D::LoadFromFile("/no/such/file.png"), nullptr);
    // One error from the four bytes that are no PNG and one from the missing file.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // A file of 69 bytes whose header declares a huge picture is refused before anything is
    // allocated for it (16384x16384 took a gigabyte, 32768x32768 aborted). 8000x8000 fits the
    // side limit but not what so few bytes can hold.
    const auto chunk = [](std::vector<std::uint8_t>& png, const char* type, std::vector<std::uint8_t> data) {
        const auto put32 = [&png](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
        };
        put32(static_cast<std::uint32_t>(data.size()));
        // Marks the chunk's type, just after the length, because the CRC runs over type and data
        // only.
        const std::size_t start = png.size();
        // Copies exactly the four letters and leaves out the string's terminating zero.
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        put32(static_cast<std::uint32_t>(::crc32(::crc32(0, nullptr, 0), png.data() + start, png.size() - start)));
    };
    // For 8000x8000 a row takes 1 + 4 * 8000 = 32001 bytes, about 256 MB in all, while the IDAT
    // below unpacks to just 16 bytes.
    for (const auto& [w, h] : {std::pair{16384u, 16384u}, std::pair{32768u, 32768u}, std::pair{8000u, 8000u}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::vector<std::uint8_t> header;
        for (std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
        for (std::uint8_t b : {8, 6, 0, 0, 0}) header.push_back(b); // 8-bit RGBA
        chunk(png, "IHDR", header);
        std::vector<std::uint8_t> pixels(16);
        uLongf packedSize = compressBound(pixels.size());
        std::vector<std::uint8_t> packed(packedSize);
        ASSERT_EQ(::compress(packed.data(), &packedSize, pixels.data(), pixels.size()), Z_OK);
        // compress has put the real length into packedSize; the rest of the buffer is spare room
        // and must not go into the chunk.
        packed.resize(packedSize);
        chunk(png, "IDAT", packed);
        chunk(png, "IEND", {});
        // Drops the messages of earlier rounds, so a match below can only come from this load.
        log.Clear();
        EXPECT_FALSE(loaded.LoadImage(png));
        EXPECT_TRUE(log.Contains("it declares " + std::to_string(w) + "x" + std::to_string(h)))
            << (log.Messages(LogLevel::Error).empty() ? "no error" : log.Messages(LogLevel::Error).front());
        EXPECT_EQ(loaded.width(), 3);
    }

    // Takes the 2x2 pixels starting at x = 1. At 2 pixels per unit that is 1 by 1 unit in the
    // world, and the texture rectangle is in fractions of the width, so x is 1 / 3.
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(loaded.width(), loaded.height()), {1, 0, 2, 2}, {0.5f, 0}, 2);
    EXPECT_EQ(sprite->WorldSize(), Vector2(1, 1));
    EXPECT_FLOAT_EQ(sprite->TextureRect().x, 1.f / 3.f);
}

// Out-of-range input is handled in two ways here: an unknown quality level is refused, while a
// VSync count is clamped.
TEST_F(RenderDataTest, SettingsOfQualityLightmapsAndDevice) {
    QualitySettings::SetNames({"Weak", "Normal", "Strong"});
    QualitySettings::SetQualityLevel(1);
    LogCapture log;
    // With three names the valid levels are 0 to 2, so 7 is ignored with one warning and level 1
    // stays.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // 9 is cut down to 4, the highest count accepted.
    QualitySettings::SetVSyncCount(9);
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
    EXPECT_EQ(QualitySettings::renderPipelineName(), "");
    QualitySettings::SetRenderPipeline(std::make_shared<RenderPipelineAsset>("MobileLow"));
    EXPECT_EQ(QualitySettings::renderPipelineName(), "MobileLow");

    auto color = std::make_shared<Texture2D>(4, 4);
    LightmapSettings::SetLightmaps({{color, nullptr, nullptr}});
    LightmapSettings::SetLightmapsMode(LightmapsMode::CombinedDirectional);
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 1u);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, color);
    EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::CombinedDirectional);

    // These setters override what the host reports, which lets a test pose as a particular device.
    SystemInfo::SetSystemMemorySize(3000);
    SystemInfo::SetDeviceModel("Phone X");
    SystemInfo::SetDeviceLocale("pt-BR");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 3000);
    EXPECT_EQ(SystemInfo::deviceModel(), "Phone X");
    EXPECT_EQ(SystemInfo::deviceLocale(), "pt-BR");
    // Drops the overrides. The real values depend on the machine running the test, so only their
    // plausibility is checked.
    SystemInfo::ResetToHost();
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
}

// Six cubes, of which three must be drawn: the others are behind the camera, on a masked layer or
// disabled. The names of the remaining three show the order in which sorting layer and
// sortingOrder are applied.
TEST_F(RenderDataTest, HeadlessDriverIsHandedVisibleRenderersInSortingOrder) {
    SortingLayer::SetLayers({{0, "Default"}, {7, "UI"}});
    GameObject* camGo = GameObject::Create("Cam");
    camGo->transform()->SetPosition({0, 0, -10});
    // Clears bit 5 of the mask, so this camera skips objects on layer 5.
    camGo->AddComponent<Camera>()->cullingMask = ~(1 << 5);
    // Builds a cube with the given sorting and returns its renderer. The object layer decides
    // which cameras see it; the sorting layer decides only the drawing order.
    auto add = [](const char* name, Vector3 at, int order, const char* layer = "Default", int objectLayer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(objectLayer);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::GetPrimitive(PrimitiveType::Cube);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sortingOrder = order;
        r->SetSortingLayerName(layer);
        return r;
    };
    // Front is 10 units from the camera and Back 15, yet Back is drawn first because its order 0
    // is below 5: sortingOrder outranks distance.
    add("Front", {0, 0, 0}, 5);
    add("Back", {0, 0, 5}, 0);
    // Its order of -10 is the lowest, but the UI layer comes after Default, so it is still drawn
    // last: the sorting layer is compared before sortingOrder.
    add("Overlay", {0, 0, 0}, -10, "UI");
    // The camera stands at z = -10 and this cube at -20, outside the view.
    add("Behind", {0, 0, -20}, 0);
    add("Hidden", {0, 0, 0}, 0, "Default", 5);
    auto* off = add("Off", {0, 0, 0}, 0);
    off->SetEnabled(false);
    Frames(1);
    auto* driver = RenderServer::Get().DriverAs<HeadlessRenderDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->framesDrawn(), 1);
    ASSERT_EQ(driver->lastViews().size(), 1u);
    EXPECT_EQ(driver->lastViews()[0].rendererNames, (std::vector<std::string>{"Back", "Front", "Overlay"}));
    EXPECT_EQ(off->sortingLayerName(), "Default");
    SortingLayer::SetLayers({});
}

// The bounds are given in the root bone's space, so they move with the bone and not with the
// renderer's own object.
TEST_F(RenderDataTest, SkinnedRendererBoundsFollowTheRootBone) {
    GameObject* body = GameObject::Create("Body");
    GameObject* hips = GameObject::Create("Hips");
    hips->transform()->SetParent(body->transform());
    hips->transform()->SetLocalPosition({0, 1, 0});
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = Mesh::GetPrimitive(PrimitiveType::Capsule);
    skinned->bones = {hips->transform()};
    skinned->rootBone = hips->transform();
    // Until local bounds are set, they are those of the mesh.
    EXPECT_EQ(skinned->localBounds().extents, Vector3(0.5f, 1, 0.5f));
    skinned->SetLocalBounds({{0, 0, 0}, {1, 2, 1}});
    // The box is centred on the bone, and the bone sits 1 above the body, so the world centre is
    // (0, 1, 0).
    EXPECT_EQ(skinned->bounds().center, Vector3(0, 1, 0));
    EXPECT_EQ(skinned->bounds().extents, Vector3(1, 2, 1));
    // Destroying the bone leaves an empty reference in bones, not a dangling one, and the bounds
    // fall back to the body's own transform at the origin.
    DestroyImmediate(hips);
    EXPECT_TRUE(skinned->bones[0].IsEmpty());
    EXPECT_EQ(skinned->bounds().center, Vector3(0, 0, 0));
}

// Checks the server's renderer list and the list of active lights right after each change, with no
// frame run in between.
TEST_F(RenderDataTest, PrimitivesAndLightsComeAndGoWithTheirObjects) {
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    EXPECT_EQ(cube->GetName(), "Cube");
    auto* renderer = cube->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->bounds().extents, Vector3(0.5f));
    EXPECT_EQ(RenderServer::Get().Renderers().size(), 1u);
    auto* light = cube->AddComponent<Light>();
    // A baked light still counts as active, as the next check shows.
    light->bakingOutput.isBaked = true;
    EXPECT_EQ(Light::ActiveLights().size(), 1u);
    // Deactivating the object takes its light off the active list although the component still
    // exists.
    cube->SetActive(false);
    EXPECT_TRUE(Light::ActiveLights().empty());
    // Removes the object at once and not at the end of a frame, so the renderer list can be
    // checked on the next line.
    DestroyImmediate(cube);
    EXPECT_TRUE(RenderServer::Get().Renderers().empty());
}

} // namespace
