// Camera conversions: world, viewport and screen points must convert back exactly enough that
// a ray through a pixel meets what was drawn at that pixel.
#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Ray.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs each camera test inside the engine fixture and adds a helper for cameras with a known lens.
class CameraTest : public qvtest::EngineFixture {
protected:
    // Sets the lens for both projections whatever ortho says, so a test can flip the flag later.
    // Expected numbers below rest on these values: half of the 50 degree field of view is 25, and
    // 7.5 is the orthographic half height.
    Camera* MakeCamera(bool ortho, Vector3 position, Vector3 euler) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* camera = go->AddComponent<Camera>();
        camera->orthographic = ortho;
        camera->fieldOfView = 50.f;
        camera->orthographicSize = 7.5f;
        return camera;
    }
};

// Compares per axis with an absolute tolerance, so a failure names the component that is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct ScreenCase {
    int width, height;
    // Given as fractions of the screen: {0.25, 0.1, 0.5, 0.8} on 640 x 480 is an area of 320 x 384
    // pixels.
    Rect viewport;
};

// Converts each point forth and back along every pair of spaces, for both projections and for
// tall, wide, inset and single-pixel screens.
TEST_F(CameraTest, RoundTripsBetweenWorldViewportAndScreen) {
    const ScreenCase screens[] = {{1080, 1920, {0, 0, 1, 1}}, {1920, 1080, {0, 0, 1, 1}}, {640, 480, {0.25f, 0.1f, 0.5f, 0.8f}},
                                  {1, 1, {0, 0, 1, 1}}};
    // Despite the name these are offsets in the camera's own space, turned into world points in
    // the loop; z is the distance ahead of the camera.
    const Vector3 worldPoints[] = {{0, 0, 10}, {3, -2, 25}, {-14, 9, 4.5f}, {0.1f, 0.2f, 900}};
    for (bool ortho : {false, true}) {
        Camera* camera = MakeCamera(ortho, {0, 0, 0}, {0, 0, 0});
        // The camera is created at the origin and moved afterwards, so the conversions have to
        // follow the current transform.
        camera->transform()->SetPosition({2, 10, -8});
        camera->transform()->SetEulerAngles({35, 20, 0});
        for (const ScreenCase& s : screens) {
            Screen::SetResolution(s.width, s.height);
            camera->rect = s.viewport;
            SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "persp ") << s.width << "x" << s.height);
            for (Vector3 local : worldPoints) {
                const Vector3 world = camera->transform()->TransformPoint(local);
                const Vector3 viewport = camera->WorldToViewportPoint(world);
                // The z of a viewport point is the depth in world units, which is what makes the
                // way back possible. The tolerance grows with it: 0.01 at depth 10, 0.9 at depth
                // 900.
                EXPECT_NEAR(viewport.z, local.z, 1e-3f * local.z);
                ExpectNear(camera->ViewportToWorldPoint(viewport), world, 2e-3f);
                const Vector3 screen = camera->WorldToScreenPoint(world);
                ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-3f);
                ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f);
                ExpectNear(camera->ScreenToViewportPoint(screen), viewport, 1e-5f);
            }
        }
        DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, ViewportCornersAndPixelSize) {
    Screen::SetResolution(800, 600);
    Camera* camera = MakeCamera(false, {0, 0, 0}, {0, 0, 0});
    // The right half of an 800 x 600 screen, so 400 x 600 pixels starting at x = 400.
    camera->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera->pixelWidth(), 400);
    EXPECT_EQ(camera->pixelHeight(), 600);
    EXPECT_FLOAT_EQ(camera->aspect(), 400.f / 600.f);
    // The centre of the view lies on the forward axis; the top edge at the half field of view.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), {0, 0, 10}, 1e-5f);
    const Vector3 top = camera->ViewportToWorldPoint({0.5f, 1, 10});
    // The angle between the forward axis and the top edge, recovered from height over depth.
    EXPECT_NEAR(std::atan2(top.y, top.z) * math::Rad2Deg, 25.f, 1e-3f);
    // The lower left corner of the view is not the corner of the screen: it lands on pixel 400,
    // and the depth passes through unchanged.
    ExpectNear(camera->ViewportToScreenPoint({0, 0, 1}), {400, 0, 1}, 1e-4f);

    // The same camera switches projection, and the size now comes from orthographicSize: the half
    // width is 7.5 * 400 / 600 = 5, whatever the depth.
    camera->orthographic = true;
    const Vector3 corner = camera->ViewportToWorldPoint({1, 1, 3});
    EXPECT_NEAR(corner.y, 7.5f, 1e-4f);
    EXPECT_NEAR(corner.x, 7.5f * 400.f / 600.f, 1e-4f);
}

TEST_F(CameraTest, RayThroughTheScreenPointOfABoxHitsIt) {
    // The same check without a physics world, against the box's analytic bounds.
    for (bool ortho : {false, true}) {
        for (Vector2Int size : {Vector2Int(1080, 1920), Vector2Int(1920, 1080), Vector2Int(333, 777)}) {
            Screen::SetResolution(size.x, size.y);
            Camera* camera = MakeCamera(ortho, {0, 12, -15}, {40, 10, 0});
            const Bounds box{{3, 0.5f, 4}, {0.5f, 0.5f, 0.5f}};
            const Vector3 screen = camera->WorldToScreenPoint(box.center);
            const Ray ray = camera->ScreenPointToRay(Vector2(screen.x, screen.y));
            // A negative result means a miss, as the check on the neighbouring pixel below relies
            // on.
            const float distance = IntersectRayBounds(ray, box);
            ASSERT_GE(distance, 0.f) << (ortho ? "ortho" : "persp") << " " << size.x << "x" << size.y;
            // Steps slightly past the entry point, since rounding could leave a point right on the
            // surface just outside the box.
            EXPECT_TRUE(box.Contains(ray.GetPoint(distance + 1e-3f)));
            // A pixel well beside the box's image misses it.
            const Vector3 beside = camera->WorldToScreenPoint(box.center + Vector3(3, 0, 0));
            EXPECT_LT(IntersectRayBounds(camera->ScreenPointToRay(Vector2(beside.x, beside.y)), box), 0.f);
            // Orthographic rays are parallel: they differ in origin, not in direction.
            if (ortho) ExpectNear(ray.direction, camera->transform()->forward(), 1e-5f);
            DestroyImmediate(camera->gameObject());
        }
    }
}

TEST_F(CameraTest, DriverMatricesPutPointsWhereTheConversionsDo) {
    // What a driver draws with the matrices must land on the pixel the conversions name.
    Screen::SetResolution(1280, 720);
    for (bool ortho : {false, true}) {
        Camera* camera = MakeCamera(ortho, {1, 5, -9}, {20, -15, 0});
        // Read from right to left: world to camera space first, then projection; swapping the
        // factors would give other points.
        const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (Vector3 world : {Vector3(0, 0, 0), Vector3(4, 2, 7), Vector3(-3, 6, 30)}) {
            const Vector4 clip = viewProjection * Vector4(world, 1);
            const Vector3 expected = camera->WorldToViewportPoint(world);
            // Clip space divided by w runs from -1 to 1 and the viewport from 0 to 1, so 0 maps to
            // 0.5.
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, expected.x, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, expected.y, 1e-4f);
            // A positive w means the point lies in front of the camera; a negative one would
            // mirror the image position.
            EXPECT_GT(clip.w, 0);
        }
        DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, RayThroughAScreenPointHitsThePhysicsBoxDrawnThere) {
    for (bool ortho : {false, true}) {
        for (Vector2Int size : {Vector2Int(1080, 1920), Vector2Int(1920, 1080)}) {
            Screen::SetResolution(size.x, size.y);
            Camera* camera = MakeCamera(ortho, {0, 12, -15}, {40, 10, 0});
            GameObject* box = GameObject::Create("Crate");
            box->transform()->SetPosition({3, 0.5f, 4});
            box->AddComponent<BoxCollider>()->size = Vector3(1);
            // The frame runs after the box is placed and before the first query, so the physics
            // world has had a step with the box in it.
            Frames(1);
            // Off centre on purpose: the box spans x 2.5 to 3.5, y 0 to 1 and z 3.5 to 4.5, so an
            // error that only spares the centre still shows.
            const Vector3 screen = camera->WorldToScreenPoint({3.3f, 0.8f, 4.2f}); // a point on the box
            RaycastHit hit;
            // Has to stop the test on a miss, because the next line reads the hit.
            ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(Vector2(screen.x, screen.y)), hit))
                << (ortho ? "ortho " : "persp ") << size.x << "x" << size.y;
            EXPECT_EQ(hit.transform(), box->transform());
            const Vector3 beside = camera->WorldToScreenPoint({6, 0.5f, 4});
            EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay(Vector2(beside.x, beside.y)), hit));
            // Both objects go at once, so the next pass does not meet the old crate or camera.
            DestroyImmediate(box);
            DestroyImmediate(camera->gameObject());
        }
    }
}

// Follows Camera::main through tagging, disabling, enabling and destruction; each step changes one
// condition.
TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera(false, {}, {});
    Camera* tagged = MakeCamera(false, {}, {});
    // Two enabled cameras exist by now, but without the tag neither counts as main.
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->SetEnabled(true);
    // The list is ordered by depth, not by creation: other was made first, yet its depth of 5 puts
    // it behind tagged.
    other->depth = 5;
    ASSERT_EQ(Camera::allCamerasCount(), 2);
    EXPECT_EQ(Camera::allCameras()[0], tagged);
    Destroy(tagged->gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a camera being destroyed is gone at once";
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Combines inputs that would each invite a division by zero: an empty viewport, a field of view of
// 0 and a point in the plane of the camera.
TEST_F(CameraTest, DegenerateSetupsStayFinite) {
    Screen::SetResolution(0, -5); // clamped to one pixel
    EXPECT_EQ(Screen::width(), 1);
    Camera* camera = MakeCamera(false, {}, {});
    camera->rect = {0.5f, 0.5f, 0, 0};
    camera->fieldOfView = 0;
    // The camera sits unrotated at the origin, so z = 0 leaves no depth for the perspective
    // divide.
    const Vector3 v = camera->WorldToViewportPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    const Vector3 s = camera->ScreenToViewportPoint({1, 1, 1});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    // An empty viewport has no proportions of its own; the expected answer is 1.
    EXPECT_EQ(camera->aspect(), 1.f);
}

// Uses no fixture because Screen is reached through static calls alone; the size set here stays in
// force from one line to the next.
TEST(ScreenText, ParsesWidthByHeight) {
    EXPECT_TRUE(Screen::SetResolutionFromText("720x1280"));
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    // Covers a missing side, a minus sign, a third number and letters; the check that follows
    // shows that a refused text leaves the earlier size in place.
    for (const char* bad : {"", "720", "x1280", "720x", "-1x5", "720x1280x3", "axb"}) EXPECT_FALSE(Screen::SetResolutionFromText(bad)) << bad;
    EXPECT_EQ(Screen::width(), 720);
    // Turning to landscape swaps the sides, 720 x 1280 becoming 1280 x 720, and the safe area
    // follows.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1280, 720}));
}

} // namespace
