// The OpenGL driver draws fixture scenes off-screen; the tests read pixels back at known
// places. They run under a virtual X server with Mesa's software renderer.
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/display/DisplayServer.h"
#include "platform/render/RenderServer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/gl/GlRenderDriver.h"
#include "platform/render_gl/GlTestSurface.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/UiServer.h"
#include "support/CrowdScene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The surface, the display size and the pixel positions in the tests all come from this pair, so
// the centre pixel is (80, 60) and a change here moves the numbers worked out in the tests below.
constexpr int kWidth = 160, kHeight = 120;

// Each test starts from a fresh surface, a driver drawing to it and a camera that clears to opaque
// black. A test places its objects, calls Draw() for one frame and checks the returned pixels,
// often at places found with the camera's WorldToScreenPoint.
class GlRender : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        surface = qvtest::GlTestSurface::Create(kWidth, kHeight);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        DisplayServer::Get().screen.width = kWidth;
        DisplayServer::Get().screen.height = kHeight;
        // The first option fixes the sample count at 0, so edges stay hard whatever
        // QualitySettings says; the second keeps each finished frame, which ReadPixels() needs.
        auto gl = std::make_unique<GlRenderDriver>(surface, GlRenderOptions{0, true});
        // The raw pointer has to be taken before the move below, which leaves `gl` empty and hands
        // ownership to the render server.
        driver = gl.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `driver`
        // and `camera` without checking them.
        ASSERT_TRUE(RenderServer::Get().SetDriver(std::move(gl)));
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        // With no rotation the camera looks along +Z, so a unit box at the origin shows its -Z
        // face, 4.5 units away.
        camera->transform()->SetPosition({0, 0, -5});
    }
    void TearDown() override {
        EngineFixture::TearDown(); // the driver goes with the engine, before its context
        surface.reset();
    }
    // Runs one frame and reads it back. A missing picture is recorded as a failure, and a 1 x 1
    // texture takes its place so that callers can dereference the result. Tests whose driver keeps
    // no frames call Frames() instead, as the null picture would fail them here.
    std::shared_ptr<Texture2D> Draw() {
        Frames(1);
        auto pixels = driver->ReadPixels();
        EXPECT_NE(pixels, nullptr);
        return pixels ? pixels : std::make_shared<Texture2D>(1, 1);
    }
    // Makes a new material on every call, so the colour set here reaches no other box. "Standard"
    // reacts to lights and ambient; tests that compare exact colours pass "Unlit/Color".
    GameObject* Box(Vector3 position, Color color, const std::string& shader = "Standard") {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, "Box");
        auto material = Material::Create(shader);
        material->SetColor(color);
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        go->transform()->SetPosition(position);
        return go;
    }
    // Yellow "WWW" in the lower half of the screen, 140 x 40 at 30 below the centre.
    Text* YellowLabel(RectTransform* root) {
        // On the 160 x 120 screen the rectangle covers x 10..150 and y 10..50, counted from the
        // bottom: the centre (80, 60) moved down by 30, then 70 to either side and 20 up and down.
        // The tests that count yellow pixels scan around these bounds.
        auto* label = RectTransform::Create("Label", root);
        label->SetAnchoredPosition({0, -30});
        label->SetSizeDelta({140, 40});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->fontSize = 28;
        text->color = {1, 1, 0, 1};
        text->alignment = TextAnchor::MiddleCenter;
        text->SetText("WWW");
        return text;
    }
    // Zero angles shine along +Z, the way the camera looks at the start; a yaw of 180 turns the
    // light round to shine along -Z.
    Light* Sun(Vector3 euler) {
        auto* light = GameObject::Create("Sun")->AddComponent<Light>();
        light->type = LightType::Directional;
        light->transform()->SetEulerAngles(euler);
        return light;
    }

    // Shared with the driver, and used again by tests that put a second driver on the same
    // surface.
    std::shared_ptr<qvtest::GlTestSurface> surface;
    // Not owned: the render server holds the driver. A test that calls SetDriver again must
    // repoint this, or Draw() would read through the replaced one.
    GlRenderDriver* driver = nullptr;
    // Belongs to the scene, not to the fixture; after a test destroys its object, this pointer
    // must not be used.
    Camera* camera = nullptr;
};

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 0.04f) {
    // The largest difference in a single channel decides, and alpha is ignored. Wanting (0.5, 0,
    // 0.5) and getting (0.5, 0, 0.47) gives 0.03, which passes the default of 0.04, about ten
    // steps of an 8-bit channel.
    const float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g), std::fabs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), want ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

TEST_F(GlRender, ALitBoxShowsItsColourAndADarkerSideAgainstTheBackground) {
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    // From the right, above and in front, the camera sees the -Z and +X faces side by side, so one
    // frame shows both the lit and the unlit one.
    camera->transform()->SetPosition({3, 2, -5});
    camera->transform()->LookAt(Vector3(0));
    // Scaled by 2 the box reaches from -1 to 1 on each axis, which is why the face centres
    // projected below are (0, 0, -1) and (1, 0, 0).
    Box({0, 0, 0}, {1, 0, 0, 1})->transform()->SetLocalScale(Vector3(2));
    // Shines straight down the +Z axis: the box's -Z face is lit fully, its +X face not at all.
    Sun({0, 0, 0});
    const auto pixels = Draw();
    // The -Z face lies on the left of the picture and the +X face on the right. Moving two pixels
    // left here and two right below takes both samples away from the edge they share.
    const Vector3 front = camera->WorldToScreenPoint({0, 0, -1}) + Vector3(-2, 0, 0);
    const Vector3 side = camera->WorldToScreenPoint({1, 0, 0}) + Vector3(2, 0, 0);
    const Color lit = pixels->GetPixel(static_cast<int>(front.x), static_cast<int>(front.y));
    const Color dark = pixels->GetPixel(static_cast<int>(side.x), static_cast<int>(side.y));
    EXPECT_TRUE(Near(lit, {1, 0, 0}, 0.08f)) << "lit face";
    // Ambient light alone reaches this face: 0.2 times the red material's (1, 0, 0) leaves (0.2,
    // 0, 0).
    EXPECT_TRUE(Near(dark, {0.2f, 0, 0}, 0.06f)) << "side in shadow";
    EXPECT_TRUE(Near(pixels->GetPixel(2, 2), {0, 0, 0})) << "background";
    EXPECT_EQ(driver->lastDrawCalls(), 1);
}

TEST_F(GlRender, FarThingsTakeTheFogColour) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(5);
    RenderSettings::SetFogEndDistance(20);
    RenderSettings::SetFogColor({0, 0, 1, 1});
    // The sampled front point lies at z -0.5, about 4.7 from the camera, just short of the fog's
    // start at 5.
    Box({-1.5f, 0, 0}, {1, 1, 1, 1}, "Unlit/Color");  // 5 away: no fog yet
    // Ten units deep around z 45, the box has its front at z 40, 45 from the camera and well past
    // the fog's end at 20.
    Box({1.5f, 0, 45}, {1, 1, 1, 1}, "Unlit/Color")->transform()->SetLocalScale(Vector3(10)); // beyond the end
    const auto pixels = Draw();
    const Vector3 near = camera->WorldToScreenPoint({-1.5f, 0, -0.5f});
    const Vector3 far = camera->WorldToScreenPoint({1.5f, 0, 40});
    EXPECT_TRUE(Near(pixels->GetPixel(int(near.x), int(near.y)), {1, 1, 1}, 0.1f));
    // The camera clears to black, so blue here shows that the box was drawn and took the fog's
    // colour in full.
    EXPECT_TRUE(Near(pixels->GetPixel(int(far.x), int(far.y)), {0, 0, 1}));
}

TEST_F(GlRender, ATransparentQuadBlendsOverAnOpaqueOneWhicheverIsListedFirst) {
    auto transparent = Material::Create("Unlit/Transparent");
    transparent->SetColor({0, 0, 1, 0.5f});
    // The glass is created before the wall although it stands in front of it. Drawn in that order
    // it would have just the black background to blend with, so the purple checked below needs the
    // opaque wall drawn first.
    GameObject* glass = CreatePrimitive(PrimitiveType::Quad, "Glass");
    glass->GetComponent<MeshRenderer>()->SetSharedMaterial(transparent);
    glass->transform()->SetLocalScale(Vector3(2));
    glass->transform()->SetPosition({0, 0, -1});
    GameObject* wall = CreatePrimitive(PrimitiveType::Quad, "Wall");
    auto red = Material::Create("Unlit/Color");
    red->SetColor({1, 0, 0, 1});
    wall->GetComponent<MeshRenderer>()->SetSharedMaterial(red);
    wall->transform()->SetLocalScale(Vector3(4));
    const auto pixels = Draw();
    // Half of the glass's blue over half of the wall's red: 0.5 * (0, 0, 1) + 0.5 * (1, 0, 0) =
    // (0.5, 0, 0.5).
    EXPECT_TRUE(Near(pixels->GetPixel(kWidth / 2, kHeight / 2), {0.5f, 0, 0.5f}, 0.03f)) << "blend";
    // The glass reaches x 1 at 4 units from the camera, which hides the wall up to 1.25 at 5
    // units. The wall itself reaches 2, so 1.6 shows it uncovered.
    const Vector3 edge = camera->WorldToScreenPoint({1.6f, 0, 0});
    EXPECT_TRUE(Near(pixels->GetPixel(int(edge.x), int(edge.y)), {1, 0, 0})) << "wall alone";
}

TEST_F(GlRender, ASpriteCoversItsNativeSizeInPixels) {
    // An orthographic camera showing 1.2 units over 120 pixels: 100 pixels a unit.
    camera->orthographic = true;
    // This is half the visible height, so 0.6 gives the 1.2 units.
    camera->orthographicSize = 0.6f;
    auto texture = std::make_shared<Texture2D>(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) texture->SetPixel(x, y, {0, 1, 0, 1});
    texture->filterMode = FilterMode::Point;
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    // At 100 texture pixels a unit the sprite is 0.4 x 0.2 units, which this camera shows as 40 x
    // 20 screen pixels. The middle pivot centres it on the screen, so the row and the column
    // counted below both cross it.
    sprite->sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 100.f);
    sprite->SetSharedMaterial(Material::Create("Sprites/Default"));
    const auto pixels = Draw();
    int covered = 0, rows = 0;
    for (int x = 0; x < kWidth; ++x) covered += pixels->GetPixel(x, kHeight / 2).g > 0.5f;
    for (int y = 0; y < kHeight; ++y) rows += pixels->GetPixel(kWidth / 2, y).g > 0.5f;
    // One pixel of slack allows for how the sprite's edges round onto the pixel grid.
    EXPECT_NEAR(covered, 40, 1);
    EXPECT_NEAR(rows, 20, 1);
}

TEST_F(GlRender, ACrowdOfIdenticalBoxesIsOneDrawAndFreedMeshesLeaveTheCache) {
    auto material = Material::Create("Standard");
    // The boxes can share a draw because they have the same mesh and the same material, and the
    // material allows instancing; the position and scale differ for each.
    material->enableInstancing = true;
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, "Member");
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        // Ten columns and five rows, one unit apart: box 0 stands at (-5, -2) and box 49 at (4,
        // 2). At half size they don't touch.
        go->transform()->SetPosition({float(i % 10) - 5.f, float(i / 10) - 2.f, 10});
        go->transform()->SetLocalScale(Vector3(0.5f));
        boxes.push_back(go);
    }
    Draw();
    EXPECT_EQ(driver->lastDrawCalls(), 1);
    // A mesh of its own for one member: a second draw, and its GPU copy goes when it does.
    auto own = Mesh::CreatePrimitive(PrimitiveType::Cube);
    boxes[0]->GetComponent<MeshFilter>()->sharedMesh = own;
    Draw();
    EXPECT_EQ(driver->lastDrawCalls(), 2);
    // The new mesh has the same shape as the shared cube but still counts as a second one: the
    // cache goes by mesh object, not by content.
    EXPECT_EQ(driver->cachedMeshCount(), 2);
    boxes[0]->GetComponent<MeshFilter>()->sharedMesh = Mesh::GetPrimitive(PrimitiveType::Cube);
    // The filter's reference was replaced on the line above and this drops the test's own, so the
    // mesh is gone before the next frame, after which the cache is counted.
    own.reset();
    Draw();
    EXPECT_EQ(driver->cachedMeshCount(), 1);
}

TEST_F(GlRender, TheUiDrawsOverTheSceneWithFillsTextAndMasks) {
    Box({0, 0, 20}, {0, 0, 1, 1}, "Unlit/Color")->transform()->SetLocalScale(Vector3(20)); // blue behind everything
    auto* root = RectTransform::Create("HUD");
    root->gameObject()->AddComponent<Canvas>();
    // A panel on the left half, its image filled to 50 % from the left: only its left half is white.
    auto* panel = RectTransform::Create("Panel", root);
    panel->SetAnchoredPosition({-40, 30});
    panel->SetSizeDelta({60, 40});
    auto* fill = panel->gameObject()->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.5f;
    // A mask on the right whose child is far larger; the child shows only inside it.
    auto* maskRect = RectTransform::Create("Mask", root);
    maskRect->SetAnchoredPosition({40, 30});
    maskRect->SetSizeDelta({20, 20});
    maskRect->gameObject()->AddComponent<Image>();
    // The mask's own white image stays hidden but still sets the area that the child may show in:
    // x 110..130 and y 80..100 on the screen.
    maskRect->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    auto* child = RectTransform::Create("Child", maskRect);
    // Centred on the mask, the child would cover x 80..160 and everything from y 50 up. The two
    // clipped samples below, (120, 65) and (140, 90), lie inside that but outside the mask.
    child->SetSizeDelta({80, 80});
    child->gameObject()->AddComponent<Image>()->color = {1, 0, 0, 1};
    // Text in the lower half.
    YellowLabel(root);

    const auto pixels = Draw();
    const int cx = kWidth / 2, cy = kHeight / 2;
    // The panel spans x 10..70 on the screen; filled part 10..40.
    EXPECT_TRUE(Near(pixels->GetPixel(cx - 65, cy + 30), {1, 1, 1})) << "filled half";
    EXPECT_TRUE(Near(pixels->GetPixel(cx - 15, cy + 30), {0, 0, 1})) << "unfilled half shows the scene";
    EXPECT_TRUE(Near(pixels->GetPixel(cx + 40, cy + 30), {1, 0, 0})) << "masked child inside the mask";
    EXPECT_TRUE(Near(pixels->GetPixel(cx + 40, cy + 5), {0, 0, 1})) << "masked child clipped below the mask";
    EXPECT_TRUE(Near(pixels->GetPixel(cx + 60, cy + 30), {0, 0, 1})) << "masked child clipped beside the mask";
    int yellow = 0;
    // These loops cover exactly the label's rectangle, x 10..150 and y 10..50.
    for (int y = cy - 50; y < cy - 10; ++y)
        for (int x = cx - 70; x < cx + 70; ++x) {
            const Color c = pixels->GetPixel(x, y);
            // The bound on blue keeps out white, which would pass on red and green alone; the
            // comparison adds 1 or 0.
            yellow += c.r > 0.8f && c.g > 0.8f && c.b < 0.3f;
        }
    EXPECT_GT(yellow, 150) << "the text's glyphs are drawn where it was laid out";
    int stray = 0;
    // The upper half holds the white fill and the red child, and neither passes as yellow.
    for (int y = cy + 10; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color c = pixels->GetPixel(x, y);
            stray += c.r > 0.8f && c.g > 0.8f && c.b < 0.3f;
        }
    EXPECT_EQ(stray, 0) << "no glyph pixels away from the label";
}

TEST_F(GlRender, ALevelSizedFrameIssuesTheDrawCallsTheHeadlessCountPromises) {
    DisplayServer::Get().screen.width = kWidth;
    DisplayServer::Get().screen.height = kHeight;
    // A second camera would add its own drawing to the count. `camera` dangles from here on, and
    // this test doesn't use it again.
    DestroyImmediate(camera->gameObject()); // the scene brings its own
    const qvtest::CrowdScene scene = qvtest::CrowdScene::Build();
    Draw();
    const int drawn = driver->lastDrawCalls();
    // The right side builds the frame anew and counts its draws without the driver, so both counts
    // must describe the same unchanged scene.
    EXPECT_EQ(drawn, CountDrawCalls(RenderServer::Get().BuildFrame()));
    EXPECT_LE(drawn, 60);
    // The equality above would also hold for an empty frame, 0 against 0; this lower bound makes
    // sure that the crowd was really drawn.
    EXPECT_GT(drawn, 6);
}

TEST_F(GlRender, AModelFileShowsItsFrontToTheSideItFacesInTheFile) {
    std::string error;
    // Content has to be open before Resources::Load can find the model in it.
    ASSERT_TRUE(Content::Open(std::string(QV_FIXTURES_DIR) + "/render-content", error)) << error;
    GameObject* puppet = Instantiate(Resources::Load<GameObject>("Models/Puppet"));
    ASSERT_NE(puppet, nullptr);
    // The file's quads face +Z; a camera on that side looking back sees their red fronts.
    camera->transform()->SetPosition({0, 0, 12});
    camera->transform()->SetEulerAngles({0, 180, 0});
    // Turned like the camera, the sun shines on the sides that the camera sees.
    Sun({0, 180, 0});
    const auto pixels = Draw();
    const Vector3 prop = camera->WorldToScreenPoint(puppet->transform()->Find("Prop")->position());
    // Red, brightened by the glossy highlight the file's low roughness asks for.
    const Color front = pixels->GetPixel(int(prop.x), int(prop.y));
    EXPECT_GT(front.r, 0.9f);
    EXPECT_LT(front.g, front.r - 0.2f);
    // A white highlight adds the same amount to green and blue, so on a red surface the two stay
    // equal however strong it is.
    EXPECT_FLOAT_EQ(front.g, front.b);
    // From behind, the same quads are culled.
    camera->transform()->SetPosition({0, 0, -5});
    camera->transform()->SetEulerAngles({0, 0, 0});
    const auto back = Draw();
    // The camera has moved, so the prop's place on the screen has to be worked out again.
    const Vector3 behind = camera->WorldToScreenPoint(puppet->transform()->Find("Prop")->position());
    EXPECT_TRUE(Near(back->GetPixel(int(behind.x), int(behind.y)), {0, 0, 0}));
    Content::Close();
}

TEST_F(GlRender, AScreenshotIsThePngOfTheLastFrame) {
    // The process id keeps test runs going on at the same time from writing to one another's file.
    const std::string path = (std::filesystem::temp_directory_path() / ("qv_shot_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    EXPECT_FALSE(SaveScreenshot(path, error)) << "nothing drawn yet";
    EXPECT_FALSE(error.empty());
    Box({0, 0, 0}, {0, 1, 0, 1}, "Unlit/Color");
    Draw();
    ASSERT_TRUE(SaveScreenshot(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; the binary mode above keeps the stream from translating
    // any of them.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Texture2D read;
    ASSERT_TRUE(read.LoadImage(bytes));
    EXPECT_EQ(read.width(), kWidth);
    EXPECT_EQ(read.height(), kHeight);
    // Decoding the file again and checking the middle against a corner shows that the picture
    // itself was saved, not just an image of the right size.
    EXPECT_TRUE(Near(read.GetPixel(kWidth / 2, kHeight / 2), {0, 1, 0}));
    EXPECT_TRUE(Near(read.GetPixel(1, 1), {0, 0, 0}));
    std::filesystem::remove(path);
}

TEST_F(GlRender, ASpotLightsOnlyItsCone) {
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    // With black ambient light the spot is the one source, so a floor pixel outside its cone must
    // come out nearly black.
    RenderSettings::SetAmbientLight({0, 0, 0, 1});
    GameObject* floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
    auto white = Material::Create("Standard");
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(white);
    auto* spot = GameObject::Create("Spot")->AddComponent<Light>();
    spot->type = LightType::Spot;
    spot->spotAngle = 30;
    spot->range = 20;
    spot->transform()->SetPosition({0, 5, 0});
    spot->transform()->SetEulerAngles({90, 0, 0}); // straight down: a circle of radius 1.34 on the floor
    camera->transform()->SetPosition({0, 8, -8});
    camera->transform()->LookAt(Vector3(0));
    const auto pixels = Draw();
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // Three units from the middle is well outside the cone's 1.34, yet just 5.8 from the lamp and
    // so within its range of 20. The cone alone keeps this spot dark, which the point light below
    // confirms.
    const Vector3 outside = camera->WorldToScreenPoint({3, 0, 0});
    EXPECT_GT(pixels->GetPixel(int(centre.x), int(centre.y)).r, 0.3f) << "inside the cone";
    EXPECT_LT(pixels->GetPixel(int(outside.x), int(outside.y)).r, 0.02f) << "beside the cone";
    // As a point light the same light reaches the floor around it too.
    spot->type = LightType::Point;
    // The camera hasn't moved, so `outside` still names the same spot on the floor.
    const auto point = Draw();
    EXPECT_GT(point->GetPixel(int(outside.x), int(outside.y)).r, 0.05f);
}

TEST_F(GlRender, UiShadowsAndOutlinesDrawBehindTheirGraphics) {
    auto* root = RectTransform::Create("HUD");
    root->gameObject()->AddComponent<Canvas>();
    // A white square with a red shadow moved right and down by 8 pixels.
    auto* panel = RectTransform::Create("Panel", root);
    panel->SetAnchoredPosition({-40, 30});
    panel->SetSizeDelta({20, 20});
    panel->gameObject()->AddComponent<Image>();
    auto* shadow = panel->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = {1, 0, 0, 1};
    // The square covers x 30..50 and y 80..100, its shadow x 38..58 and y 72..92. Of the samples
    // below, (40, 90) lies in both, (54, 76) in the shadow alone and (26, 104) in neither.
    shadow->effectDistance = {8, -8};
    // Yellow text with a blue outline.
    auto* outline = YellowLabel(root)->gameObject()->AddComponent<Outline>();
    outline->effectColor = {0, 0, 1, 1};
    outline->effectDistance = {2, 2};
    // Counts the pixels that pass `test` in a rectangle; x1 and y1 are exclusive, so the screen's
    // width and height can be passed as they are.
    const auto count = [](const Texture2D& pixels, int x0, int y0, int x1, int y1, auto&& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(pixels.GetPixel(x, y));
        return n;
    };
    const auto blue = [](const Color& c) { return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; };
    const auto yellow = [](const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.3f; };
    const int cx = kWidth / 2, cy = kHeight / 2;

    auto pixels = Draw();
    EXPECT_TRUE(Near(pixels->GetPixel(cx - 40, cy + 30), {1, 1, 1})) << "the square over its shadow";
    EXPECT_TRUE(Near(pixels->GetPixel(cx - 40 + 14, cy + 30 - 14), {1, 0, 0})) << "the shadow below right";
    EXPECT_TRUE(Near(pixels->GetPixel(cx - 40 - 14, cy + 30 + 14), {0, 0, 0})) << "nothing above left";
    // The area is the label's rectangle with 5 pixels more on each side, which leaves room for the
    // outline's 2.
    const int rim = count(*pixels, cx - 75, cy - 55, cx + 75, cy - 5, blue);
    EXPECT_GT(rim, 100) << "the outline rims the glyphs";
    EXPECT_GT(count(*pixels, cx - 75, cy - 55, cx + 75, cy - 5, yellow), 100) << "the glyphs over their outline";
    EXPECT_EQ(count(*pixels, 0, cy, kWidth, kHeight, blue), 0) << "no outline away from the label";

    // Switching off the effects leaves the square and the text in place, so the second frame shows
    // whether anything of the effects themselves remains.
    outline->SetEnabled(false);
    shadow->SetEnabled(false);
    pixels = Draw();
    EXPECT_EQ(count(*pixels, 0, 0, kWidth, kHeight, blue), 0) << "a switched-off outline draws nothing";
    EXPECT_TRUE(Near(pixels->GetPixel(cx - 40 + 14, cy + 30 - 14), {0, 0, 0})) << "nor a switched-off shadow";
}

} // namespace

namespace {
// Pixels strictly between the background (0) and the white box (1): edge pixels only a
// multisampled frame blends.
int BlendedPixels(const Texture2D& pixels) {
    // Red alone is enough, as the scene is white on black. Averaging 4 samples gives an edge pixel
    // a quarter, a half or three quarters of white, all between the bounds 0.1 and 0.9.
    int blended = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const float v = pixels.GetPixel(x, y).r;
            blended += v > 0.1f && v < 0.9f ? 1 : 0;
        }
    return blended;
}
} // namespace

TEST_F(GlRender, TheQualitySettingsSampleCountSmoothsTheEdges) {
    // A sample count of -1 leaves the choice to QualitySettings, where the fixture's driver was
    // fixed at 0. Frames are still kept for Draw().
    auto gl = std::make_unique<GlRenderDriver>(surface, GlRenderOptions{-1, true});
    driver = gl.get();
    ASSERT_TRUE(RenderServer::Get().SetDriver(std::move(gl)));
    // The turn by 30 degrees gives the box slanted edges, which cut through pixels instead of
    // running along their rows and columns.
    Box({0, 0, 0}, {1, 1, 1, 1}, "Unlit/Color")->transform()->SetEulerAngles({0, 0, 30});
    QualitySettings::SetAntiAliasing(0);
    // The setting takes effect with the frame drawn here, so the driver's sample count is read
    // after it.
    EXPECT_EQ(BlendedPixels(*Draw()), 0);
    EXPECT_EQ(driver->msaaSamples(), 0);
    QualitySettings::SetAntiAliasing(4);
    EXPECT_GT(BlendedPixels(*Draw()), 20);
    EXPECT_EQ(driver->msaaSamples(), 4);
    EXPECT_EQ(driver->lastCopies(), 2) << "resolved into the kept target, then copied to the window";
    QualitySettings::SetAntiAliasing(3); // not a count a context offers: the one below
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
}

// Without keeping frames, a frame the size of the window goes straight into it (multisampled:
// resolved into it), one of another size is copied once; kept frames read back the same picture.
TEST_F(GlRender, AWindowSizedFrameGoesStraightIntoTheWindow) {
    // The default options keep no frames, so the checks up to KeepFramesForScreenshot() run
    // Frames() and ask the driver what it did instead of reading pixels.
    auto gl = std::make_unique<GlRenderDriver>(surface, GlRenderOptions{});
    driver = gl.get();
    ASSERT_TRUE(RenderServer::Get().SetDriver(std::move(gl)));
    Box({0, 0, 0}, {0, 1, 0, 1}, "Unlit/Color");
    LogCapture capture;
    QualitySettings::SetAntiAliasing(0);
    Frames(2);
    EXPECT_TRUE(driver->drewIntoWindow());
    EXPECT_EQ(driver->lastCopies(), 0);
    EXPECT_EQ(driver->ReadPixels(), nullptr) << "nothing kept";
    std::string error;
    EXPECT_FALSE(SaveScreenshot((std::filesystem::temp_directory_path() / "qv_unkept.png").string(), error));
    // The message has to name the call that makes screenshots possible, so whoever gets it knows
    // what to do.
    EXPECT_NE(error.find("KeepFramesForScreenshot"), std::string::npos) << error;

    QualitySettings::SetAntiAliasing(4);
    Frames(2);
    EXPECT_TRUE(driver->drewIntoWindow()) << "the window took the resolve";
    // The one copy is the multisample resolve, made straight into the window.
    EXPECT_EQ(driver->lastCopies(), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);

    QualitySettings::SetAntiAliasing(0);
    // At 80 x 60 the frame no longer matches the 160 x 120 surface, so it is drawn to a target of
    // its own and copied across.
    DisplayServer::Get().screen.width = kWidth / 2;
    DisplayServer::Get().screen.height = kHeight / 2;
    Frames(1);
    EXPECT_FALSE(driver->drewIntoWindow());
    EXPECT_EQ(driver->lastCopies(), 1);

    // With the size matching the window again, the kept frame is the one reason left for not
    // drawing straight into it.
    DisplayServer::Get().screen.width = kWidth;
    DisplayServer::Get().screen.height = kHeight;
    KeepFramesForScreenshot();
    const auto pixels = Draw();
    EXPECT_FALSE(driver->drewIntoWindow());
    EXPECT_TRUE(Near(pixels->GetPixel(kWidth / 2, kHeight / 2), {0, 1, 0}));
}

// The pack's coin burst, spawned on the floor as a pick-up spawns it and seen from above and
// behind like the play camera: its particles show as many yellow discs spread around the
// coin, above the floor that hides whatever is under it.
TEST_F(GlRender, ThePacksCoinBurstShowsAsASpreadOfDiscsAboveTheFloor) {
    std::string error;
    ASSERT_TRUE(Content::Open(std::string(QV_SOURCE_DIR) + "/content", error)) << error;
    GameObject* floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
    auto grey = Material::Create("Unlit/Color");
    // Unlit grey needs no light in the scene, and its red of 0.3 can't pass for a yellow disc in
    // the count below.
    grey->SetColor({0.3f, 0.3f, 0.3f, 1});
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(grey);
    camera->transform()->SetPosition({0, 3.4f, -2.6f});
    camera->transform()->LookAt(Vector3(0, 0.4f, 0));
    const auto source = Resources::Load<GameObject>("Prefabs/Effects/Coin");
    ASSERT_NE(source, nullptr);
    GameObject* coin = Instantiate(source.get(), Vector3(0), Quaternion(1, 0, 0, 0));
    auto* burst = coin->GetComponent<ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    burst->Play();
    // These frames and the one in Draw() give the particles seven frames to fly apart before the
    // picture is judged.
    Frames(6);
    const auto pixels = Draw();
    // `left` and `right` start beyond opposite ends, so the first yellow pixel sets both. With
    // none found the spread is -1 - 160 = -161 and the check fails.
    int yellow = 0, left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color c = pixels->GetPixel(x, y);
            // Green may be as low as 0.6, looser than the label tests, so a more golden yellow
            // counts too.
            if (c.r > 0.8f && c.g > 0.6f && c.b < 0.4f) {
                ++yellow;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    EXPECT_GE(yellow, 60) << "the burst covers more than one dot";
    EXPECT_GE(right - left, 15) << "spread around the coin";
    Content::Close();
}
