// Canvas positions of world points against the screens manager's root canvas, for an overlay and
// a camera canvas on two screen sizes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/content/ComponentUtils.h"
#include "core/scene/ScreenUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/WidgetsFixture.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;
using engine::Vector2;
using engine::Vector3;

namespace {

struct PositionCase {
    std::string name;
    int width, height;
    engine::RenderMode mode;
};
// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface rather than TestWithParam, because the fixture already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class CanvasPositionsTest : public qvtest::WidgetsFixture, public ::testing::WithParamInterface<PositionCase> {};

// A twentieth of a pixel leaves room for float rounding on the way through the camera and back.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
}

} // namespace

// A fresh engine per case: the manager is a singleton that measures against the canvas it
// had when it was created.
TEST_P(CanvasPositionsTest, PointsMeasureAgainstTheRootCanvasInCanvasUnits) {
    {
        const PositionCase& c = GetParam();
        SetScreen(c.width, c.height);
        auto* cameraObject = engine::GameObject::Create("UiCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        // Ten units in front of this camera is z = 0, so with the plane distance below a camera
        // canvas lies in the z = 0 plane.
        cameraObject->transform()->SetPosition({0, 0, -10});

        auto* root = MakeRect("MainCanvas");
        auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
        canvas->renderMode = c.mode;
        canvas->worldCamera = camera;
        canvas->planeDistance = 10;
        auto* element = MakeRect("Target", root);
        element->SetSizeDelta({50, 50});
        element->SetAnchoredPosition({100, 50});
        auto* plain = engine::GameObject::Create("WorldThing");

        auto* managerObject = engine::GameObject::Create("ScreensManager");
        // The canvas must be assigned before the manager is first asked for, since it keeps the
        // root it finds at creation.
        managerObject->AddComponent<ScreensManager>()->mainCanvas = canvas;
        ScreensManager* manager = ScreensManager::Instance();
        // Stops here on failure: the calls below that name no root measure against this one and
        // would be meaningless with another.
        ASSERT_EQ(manager->MainCanvasRect(), root);
        // Canvas size and placement are settled in this update, so it has to come before any world
        // position is read, including the one copied to the plain object.
        engine::Canvas::ForceUpdateCanvases();
        plain->transform()->SetPosition(element->position());

        const Vector2 size = ScreenUtils::CanvasSize();
        // Nothing scales the canvas, so its units equal screen pixels in both render modes and the
        // pixel offsets below can be used unchanged.
        EXPECT_NEAR(size.x, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(size.y, static_cast<float>(c.height), 0.01f);

        ExpectNear(ComponentUtils::GetScreenAnchoredPosition(root, root->position(), 0.5f, 0.5f), {0, 0}, "the canvas centre");
        ExpectNear(ComponentUtils::GetScreenAnchoredPosition(element->position(), 0.5f, 0.5f), {100, 50}, "from the centre");
        // The two fractions name the reference point: 0.5 leaves the centre-based position as it
        // is, and 0 takes off half the canvas. On 1080 x 1920 that gives 100 - 540 = -440 and 50 -
        // 960 = -910.
        ExpectNear(ComponentUtils::GetScreenAnchoredPosition(root, element->position(), 0, 0),
                   {100 - c.width / 2.0f, 50 - c.height / 2.0f}, "from the lower-left corner");
        // The cast makes the static type a plain Transform, the same call the world object uses
        // next; both stand at one position and must give one answer.
        ExpectNear(ComponentUtils::GetScreenAnchoredPosition(static_cast<engine::Transform*>(element), 0.5f, 0.5f), {100, 50},
                   "an element at its own position");
        ExpectNear(ComponentUtils::GetScreenAnchoredPosition(plain->transform(), 0.5f, 0.5f), {100, 50},
                   "a plain transform is measured at its position");

        // A round trip: viewport fractions go to a world point 5 units from the camera and must
        // come back as pixels counted from the lower-left corner. For (0.25, 0.5) on 1080 x 1920
        // that is (270, 960).
        ExpectNear(ComponentUtils::GetScreenPosition(camera->ViewportToWorldPoint({0, 0, 5}), camera), {0, 0}, "lower left");
        ExpectNear(ComponentUtils::GetScreenPosition(camera->ViewportToWorldPoint({1, 1, 5}), camera),
                   {static_cast<float>(c.width), static_cast<float>(c.height)}, "upper right");
        ExpectNear(ComponentUtils::GetScreenPosition(camera->ViewportToWorldPoint({0.25f, 0.5f, 5}), camera),
                   {c.width / 4.0f, c.height / 2.0f}, "inside");

        // Without a camera: a logged error and a neutral value.
        errors.clear();
        ExpectNear(ComponentUtils::GetScreenPosition(Vector3(1, 2, 3), nullptr), {0, 0}, "no camera");
        // The list was emptied just before, so this count belongs to the call without a camera
        // alone.
        EXPECT_EQ(errors.size(), 1u);
    }
}

// Both render modes on both sizes. The last argument turns the case name into the test name, so
// names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Canvases, CanvasPositionsTest,
                         ::testing::Values(PositionCase{"OverlayPortrait", 1080, 1920, engine::RenderMode::ScreenSpaceOverlay},
                                           PositionCase{"OverlaySmall", 720, 1280, engine::RenderMode::ScreenSpaceOverlay},
                                           PositionCase{"CameraPortrait", 1080, 1920, engine::RenderMode::ScreenSpaceCamera},
                                           PositionCase{"CameraSmall", 720, 1280, engine::RenderMode::ScreenSpaceCamera}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });
