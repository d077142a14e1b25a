// Screen markers of world objects: projection, off-screen pinning and arrow, smoothing, the
// on/off-screen looks, and the screen side that keeps one marker per connector target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/MainGameComponent.h"
#include "core/state/GameContainer.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/WidgetsFixture.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/animated/DynamicUiElementsSequence.h"
#include "ui/markers/TransformWorldObjectConnector.h"
#include "ui/markers/TransformWorldObjectConnectorUiController.h"
#include "ui/markers/TransformWorldObjectConnectorUiElement.h"
#include "ui/markers/WorldObjectConnectorTransformTarget.h"
#include "ui/tweens/visual/FadeUiTweenSettings.h"

using namespace qv;
using engine::GameObject;
using engine::Vector3;
using Marker = TransformWorldObjectConnectorUiElement;

namespace {

// A level that offers one connector under the default key.
class ConnectorLevel : public CommonLevel {
public:
    // A weak reference: once the connector is destroyed it reads as null and the lookup below
    // returns nullptr rather than a dangling pointer.
    engine::Ref<WorldObjectConnectorCore> connector;
    WorldObjectConnectorCore* FindWorldObjectConnector(const std::string& type) const override {
        WorldObjectConnectorCore* c = connector.Get();
        return c && c->Type() == type ? c : nullptr;
    }
};

// Builds the world camera and the game container that markers project through, with helpers for
// targets and markers. Markers get no UI camera, so their expected positions can be written
// directly as pixels.
class MarkersTest : public qvtest::WidgetsFixture {
protected:
    // The camera is handed over last, because SetMainCamera needs the container to exist and be
    // initialised.
    void SetUp() override {
        WidgetsFixture::SetUp();
        MainGameComponent::Instance();
        // An orthographic world camera over the screen: one world unit is one pixel, so a
        // target at (x, y, 10) projects to the pixel (x, y) at depth 10.
        GameObject* cameraObject = GameObject::Create("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // The orthographic size is half the visible height: 960 gives 1920 units on a 1920 px
        // screen. With the camera at (540, 960) the view starts at (0, 0) in the lower-left
        // corner.
        camera->orthographicSize = 960;
        cameraObject->transform()->SetPosition({540, 960, 0});
        auto* container = GameObject::Create("GameContainer")->AddComponent<GameContainer>();
        container->CreateInitializeEntity();
        GameContainer::Instance()->SetMainCamera(camera);
    }
    WorldObjectConnectorTransformTarget* Target(Vector3 position) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(position);
        return go->AddComponent<WorldObjectConnectorTransformTarget>();
    }
    // A marker on an overlay canvas (no UI camera: its world units are pixels).
    Marker* MakeMarker(Marker::Settings s) {
        GameObject* go = GameObject::Create("Marker");
        auto* point = GameObject::Create("Point");
        point->transform()->SetParent(go->transform(), false);
        auto* arrow = GameObject::Create("Arrow");
        arrow->transform()->SetParent(point->transform(), false);
        s.targetPoint = point->transform();
        s.arrowPoint = arrow->transform();
        auto* marker = go->AddComponent<Marker>();
        marker->Setup(s);
        return marker;
    }
    // The point is what the positioning moves; the marker object itself is not what these tests
    // measure.
    static Vector3 Point(Marker* m) { return m->TargetPoint()->position(); }
    static float Arrow(Marker* m) { return m->ArrowPoint()->localEulerAngles().z; }
    engine::Camera* camera = nullptr;
};

// Two distances are at work. The offset of 20 decides whether a target counts as off-screen, and
// the border of 50 decides where the marker is then pinned, within x 50 to 1030 and y 50 to 1870.
// A target at x = 20 is already off and jumps inwards to 50, while x = 21 is still on and stays at
// 21.
TEST_F(MarkersTest, OffscreenPinningAndArrow) {
    struct Case {
        const char* name;
        Vector3 target;
        bool offscreen;
        Vector3 placed;
        // Degrees from 0 to 360, counter-clockwise from the right, along the line from the pinned
        // place to the projected target. For "below right" that is (1500 - 1030, -500 - 50) =
        // (470, -550), about -49.5, read back as 310.5. Rows that are on screen leave this value
        // unchecked.
        float arrow;
    } cases[] = {
        {"on screen", {540, 900, 10}, false, {540, 900, 0}, 0},
        {"at the offset is off", {20, 960, 10}, true, {50, 960, 0}, 180},
        {"just inside the offset", {21, 960, 10}, false, {21, 960, 0}, 0},
        {"far left", {-300, 900, 10}, true, {50, 900, 0}, 180},
        {"above the top", {540, 2500, 10}, true, {540, 1870, 0}, 90},
        {"below right", {1500, -500, 10}, true, {1030, 50, 0}, std::atan2(-550.f, 470.f) * 57.29578f + 360},
        // Behind the camera the projection cannot be trusted: pinned at half height on the
        // side opposite the projected x, the arrow pointing out of that side.
        {"behind, projected right", {700, 100, -10}, true, {50, 960, 0}, 180},
        {"behind, projected left", {-700, 100, -10}, true, {1030, 960, 0}, 0},
    };
    for (const Case& c : cases) {
        Marker::Settings s;
        s.canBeOffscreen = true;
        s.offscreenOffset = 20;
        s.borderSize = 50;
        Marker* marker = MakeMarker(s);
        // Initialize places the marker at once, so the checks need no frame.
        marker->Initialize(Target(c.target));
        EXPECT_EQ(marker->IsOffscreen(), c.offscreen) << c.name;
        EXPECT_NEAR(Point(marker).x, c.placed.x, 1e-2) << c.name;
        EXPECT_NEAR(Point(marker).y, c.placed.y, 1e-2) << c.name;
        // The target's depth of 10 or -10 must not reach the marker, which stays in the canvas
        // plane.
        EXPECT_NEAR(Point(marker).z, 0, 1e-4) << c.name;
        if (c.offscreen) EXPECT_NEAR(Arrow(marker), c.arrow, 1e-2) << c.name;
    }
}

TEST_F(MarkersTest, RectClampAndMarkersThatNeverLeaveTheScreen) {
    Marker::Settings s;
    s.canBeOffscreen = true;
    s.clampType = Marker::ClampType::Rect;
    Marker* rect = MakeMarker(s);
    // The second vector is the half-size: the box runs from 240 to 840 in x and from 560 to 1360
    // in y. The target at (-300, 900) is level with it, so the closest point is (240, 900). The
    // bounds must be set before Initialize, which already clamps.
    rect->SetRectBounds({{540, 960, 0}, {300, 400, 0}});
    rect->Initialize(Target({-300, 900, 10}));
    EXPECT_TRUE(rect->IsOffscreen());
    EXPECT_NEAR(Point(rect).x, 240, 1e-3) << "the closest point of the box";
    EXPECT_NEAR(Point(rect).y, 900, 1e-3);

    Marker* pinned = MakeMarker({}); // cannot be off-screen: follows the projection anywhere
    pinned->Initialize(Target({-300, 900, 10}));
    EXPECT_FALSE(pinned->IsOffscreen());
    EXPECT_NEAR(Point(pinned).x, -300, 1e-3);

    Marker::Settings still;
    // The target at (300, 300) is well inside the screen, and still the point keeps the position
    // it was created with.
    still.canPositionWhenOffScreen = false;
    Marker* unmoved = MakeMarker(still);
    unmoved->Initialize(Target({300, 300, 10}));
    EXPECT_EQ(Point(unmoved), Vector3(0)) << "never moved by the positioning";
}

// Fixes the frame time at 0.02 s so that the lerp share per frame is a known number.
class FiftyFramesMarkersTest : public MarkersTest {
protected:
    void SetUp() override {
        // Assigned before the base SetUp, so the step is already in the settings when the fixture
        // sets itself up.
        settings.manualStep = 0.02;
        MarkersTest::SetUp();
    }
};

TEST_F(FiftyFramesMarkersTest, EachFrameCoversTheLerpShareOfTheRemainingWay) {
    Marker::Settings s;
    // The share per frame is factor x step, here 10 x 0.02 = 0.2. It applies to what is left, so
    // the marker slows down as it nears: 100, 120, then 120 + 0.2 x 80 = 136.
    s.positionLerpFactor = 10;
    Marker* marker = MakeMarker(s);
    WorldObjectConnectorTransformTarget* target = Target({100, 100, 10});
    marker->Initialize(target);
    EXPECT_NEAR(Point(marker).x, 100, 1e-3) << "initialising jumps";
    target->transform()->SetPosition({200, 100, 10});
    Frames(1);
    EXPECT_NEAR(Point(marker).x, 120, 1e-2) << "20 % of 100";
    Frames(1);
    EXPECT_NEAR(Point(marker).x, 136, 1e-2) << "20 % of the remaining 80";

    // While disabled the marker does not collect the missed movement; enabling it places it
    // directly, without a lerp from 136.
    marker->SetEnabled(false);
    target->transform()->SetPosition({400, 100, 10});
    Frames(3);
    EXPECT_NEAR(Point(marker).x, 136, 1e-2) << "a disabled marker stays";
    marker->SetEnabled(true);
    EXPECT_NEAR(Point(marker).x, 400, 1e-2) << "enabling jumps to the place";

    Marker::Settings fast;
    // The share would be 1.6 and has to be capped at 1. Uncapped, the first frame would overshoot
    // to 100 + 1.6 x 400 = 740.
    fast.positionLerpFactor = 80; // 80 x 0.02 >= 1
    Marker* jumper = MakeMarker(fast);
    WorldObjectConnectorTransformTarget* other = Target({100, 100, 10});
    jumper->Initialize(other);
    other->transform()->SetPosition({500, 700, 10});
    Frames(1);
    EXPECT_NEAR(Point(jumper).x, 500, 1e-3);
    EXPECT_NEAR(Point(jumper).y, 700, 1e-3);
}

TEST_F(MarkersTest, TheOffscreenLookAnimatesInAndOutAndForceRefreshHidesItAtOnce) {
    // The off-screen look: a fade of its own canvas group over 0.5 s.
    GameObject* lookObject = MakeRect("Look")->gameObject();
    auto* group = lookObject->AddComponent<engine::CanvasGroup>();
    auto* element = lookObject->AddComponent<DynamicUiElement>();
    auto fade = std::make_shared<FadeUiTweenSettings>();
    fade->Duration = 0.5f;
    element->AnimationsSettings().push_back(fade);
    auto* show = GameObject::Create("LookShow")->AddComponent<DynamicUiElementsSequence>();
    show->SequenceInfo().ElementInfos = {{element, 0, TweenSequenceType::Parallel}};
    GameObject* offscreenOnly = GameObject::Create("OffscreenOnly");

    Marker::Settings s;
    s.canBeOffscreen = true;
    // Large enough to take smoothing out of this test: the share reaches 1 for frame times from
    // 0.001 s up.
    s.positionLerpFactor = 1000;
    Marker* marker = MakeMarker(s);
    // Only the show sequence is assigned, yet the test also expects a gradual way out. The
    // switcher's objects and the fade must stay in step: objects go on before the fade in and off
    // after the fade out.
    marker->OffscreenShowHideAnimation()._showAnimation = show;
    marker->OffscreenSwitcher().enabledSceneObjects = {offscreenOnly};
    WorldObjectConnectorTransformTarget* target = Target({540, 960, 10});
    // The target starts on screen, so the off-screen look has to be put into its hidden state here
    // without playing anything.
    marker->Initialize(target);
    EXPECT_FALSE(offscreenOnly->activeSelf()) << "starts with the off-screen look hidden";
    EXPECT_FLOAT_EQ(group->alpha, 0.f);

    target->transform()->SetPosition({-100, 960, 10});
    Frames(1);
    EXPECT_TRUE(marker->IsOffscreen());
    EXPECT_TRUE(offscreenOnly->activeSelf());
    // Half of the 0.5 s fade, so the alpha must lie strictly between its ends. The next wait
    // brings the total to more than 0.75 s, past the end of the fade.
    Seconds(0.25);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f) << "animated in";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);

    target->transform()->SetPosition({540, 960, 10});
    Frames(1);
    // The logical state changes in the first frame, while the look lags behind it until the fade
    // has played.
    EXPECT_FALSE(marker->IsOffscreen());
    EXPECT_TRUE(offscreenOnly->activeSelf()) << "switched off only when the hide has played";
    // The arrow keeps its off-screen angle during the fade, since resetting it now would be seen
    // as a jump on a look that is still visible.
    EXPECT_NE(Arrow(marker), 0.f);
    Seconds(0.6);
    EXPECT_FALSE(offscreenOnly->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_NEAR(Arrow(marker), 0.f, 1e-4) << "the arrow is reset";

    target->transform()->SetPosition({-100, 960, 10});
    // Longer than the fade, so the forced hide below starts from a fully shown look.
    Seconds(0.6);
    EXPECT_TRUE(offscreenOnly->activeSelf());
    target->transform()->SetPosition({540, 960, 10});
    // No frame runs between the move and the checks: ForceRefresh projects the target again itself
    // and applies the new state directly, as Initialize does.
    marker->ForceRefresh();
    EXPECT_FALSE(offscreenOnly->activeSelf()) << "forced: no animation";
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
}

// Covers both ways to have no target: Initialize was never called, or the target went away later.
// Updates must then leave the point where it was, at the origin or at the last followed place.
TEST_F(MarkersTest, AMarkerWithoutATargetOrWhoseTargetIsDestroyedStaysPut) {
    Marker* orphan = MakeMarker({});
    orphan->ForceRefresh();
    Frames(2);
    EXPECT_EQ(Point(orphan), Vector3(0));

    Marker* marker = MakeMarker({});
    WorldObjectConnectorTransformTarget* target = Target({300, 300, 10});
    marker->Initialize(target);
    engine::Destroy(target->gameObject());
    // Two frames, so that the destruction has taken effect and the marker has also been updated
    // without its target.
    Frames(2);
    EXPECT_EQ(marker->Target(), nullptr);
    EXPECT_NEAR(Point(marker).x, 300, 1e-3);
}

// Adds the levels manager and a controller on a screen object. A test wires level, connector and
// targets in the order it wants to check, then calls Show.
class MarkerControllerTest : public MarkersTest {
protected:
    void SetUp() override {
        MarkersTest::SetUp();
        auto* levels = GameObject::Create("CommonLevelsManager")->AddComponent<CommonLevelsManager>();
        levels->CreateInitializeEntity();
        screen = MakeRect("Screen");
        auto* root = MakeRect("ClampRoot", screen);
        root->SetSizeDelta({400, 300});
        root->SetAnchoredPosition({10, 20});
        markerTemplate = MakeMarker({});
        // The template is only a source for copies, so it is switched off to keep it from acting
        // as a marker itself.
        markerTemplate->gameObject()->SetActive(false);
        controller = screen->gameObject()->AddComponent<TransformWorldObjectConnectorUiController>();
        // Setup has to come before Create, and the root's size and position are set earlier still.
        // The key given here is the one a level's connector must carry to be found.
        controller->Setup(root, WorldObjectConnectorTypes::Default, markerTemplate, screen, true);
        controller->Create();
    }
    TransformWorldObjectConnector* MakeLevelWithConnector() {
        auto* level = GameObject::Create("Level")->AddComponent<ConnectorLevel>();
        connector = level->gameObject()->AddComponent<TransformWorldObjectConnector>();
        connector->SetType(WorldObjectConnectorTypes::Default);
        connector->SetLevel(level);
        level->connector = connector;
        // Made current last, when the connector has its key and level. Both components share one
        // object, so destroying the connector's object removes the level as well.
        CommonLevelsManager::Instance()->SetCurrentLevel(level);
        return connector;
    }
    std::vector<WorldObjectConnectorTransformTarget*> MarkedTargets() {
        std::vector<WorldObjectConnectorTransformTarget*> targets;
        // Follows the order of the controller's list, which is not the drawing order.
        for (Marker* m : controller->Markers()) targets.push_back(m->Target());
        return targets;
    }
    engine::RectTransform* screen = nullptr;
    Marker* markerTemplate = nullptr;
    TransformWorldObjectConnectorUiController* controller = nullptr;
    TransformWorldObjectConnector* connector = nullptr;
};

TEST_F(MarkerControllerTest, OneMarkerPerTargetWhileTheScreenIsShown) {
    MakeLevelWithConnector();
    auto* a = Target({100, 100, 10});
    auto* b = Target({200, 200, 10});
    connector->AddTarget(a);
    controller->Show();
    EXPECT_EQ(MarkedTargets(), (std::vector<WorldObjectConnectorTransformTarget*>{a}));
    EXPECT_EQ(controller->Markers()[0]->RectBounds().center, Vector3(10, 20, 0));
    // The half-size equals the root's full 400 x 300, so markers can go twice as far from the
    // centre (10, 20) as the rectangle's own edges, which lie 200 and 150 away.
    EXPECT_EQ(controller->Markers()[0]->RectBounds().extents, Vector3(400, 300, 0)) << "twice the rectangle";

    connector->AddTarget(b);
    EXPECT_EQ(MarkedTargets(), (std::vector<WorldObjectConnectorTransformTarget*>{a, b}));
    // The new marker is last in the list but first among its siblings, so an index into one must
    // not be used for the other.
    EXPECT_EQ(controller->Markers()[1]->transform()->GetSiblingIndex(), 0) << "drawn behind the others";
    // A target added while the screen is shown gets its marker placed within AddTarget, without
    // waiting for a frame.
    EXPECT_NEAR(Point(controller->Markers()[1]).x, 200, 1e-3);

    // Kept before the removal, because afterwards the controller no longer lists this marker. The
    // raw pointer is then used solely to ask a Ref whether the object is alive.
    GameObject* markerOfA = controller->Markers()[0]->gameObject();
    connector->RemoveTarget(a);
    EXPECT_EQ(MarkedTargets(), (std::vector<WorldObjectConnectorTransformTarget*>{b}));
    EXPECT_FALSE(engine::Ref<GameObject>(markerOfA)) << "its marker is destroyed";
    connector->RemoveTarget(a); // no marker: ignored
    EXPECT_EQ(MarkedTargets().size(), 1u);

    // Hidden: no markers, nothing followed; a target removed meanwhile is gone at the next show.
    controller->Hide();
    EXPECT_TRUE(controller->Markers().empty());
    // While hidden, the connector's list goes from b to b, a and then to a, and the controller
    // ignores both changes. The next Show builds its markers from the list as it stands.
    connector->AddTarget(a);
    connector->RemoveTarget(b);
    EXPECT_TRUE(controller->Markers().empty());
    controller->Show();
    EXPECT_EQ(MarkedTargets(), (std::vector<WorldObjectConnectorTransformTarget*>{a}));
    controller->Show(); // twice: still one marker per target
    EXPECT_EQ(MarkedTargets().size(), 1u);
}

// Neither the connector nor the controller merges duplicates. Removal takes one entry and one
// marker, which keeps the two counts equal.
TEST_F(MarkerControllerTest, ATargetListedTwiceHasTwoMarkersAndEachRemovalTakesOne) {
    MakeLevelWithConnector();
    auto* a = Target({100, 100, 10});
    connector->AddTarget(a);
    connector->AddTarget(a);
    controller->Show();
    EXPECT_EQ(controller->Markers().size(), 2u);
    connector->RemoveTarget(a);
    EXPECT_EQ(controller->Markers().size(), 1u);
    EXPECT_EQ(connector->CurrentTargets().size(), 1u);
}

// Each Show is paired with a Hide, so the next one looks up the level and its connector again
// instead of reusing an earlier result.
TEST_F(MarkerControllerTest, WithoutALevelOrAConnectorNothingIsShown) {
    controller->Show(); // no level at all
    EXPECT_TRUE(controller->Markers().empty());
    EXPECT_EQ(controller->Connector(), nullptr);
    controller->Hide();

    CommonLevelsManager::Instance()->SetCurrentLevel(GameObject::Create("PlainLevel")->AddComponent<CommonLevel>());
    controller->Show(); // the framework's level offers no connector
    EXPECT_TRUE(controller->Markers().empty());
    controller->Hide();

    // The key is changed after the level became current; that suffices because the lookup compares
    // keys at the time of Show. The added target proves the list is empty for lack of a match, not
    // of targets.
    MakeLevelWithConnector()->SetType("Other");
    connector->AddTarget(Target({1, 1, 10}));
    controller->Show(); // a connector under another key
    EXPECT_TRUE(controller->Markers().empty());
}

TEST_F(MarkerControllerTest, TheLevelGoingAwayWhileShownLeavesTheMarkersToTheNextHide) {
    MakeLevelWithConnector();
    connector->AddTarget(Target({100, 100, 10}));
    controller->Show();
    // Takes the level away together with the connector, so Hide has no connector to talk to and
    // must still clear its markers.
    engine::Destroy(connector->gameObject());
    Frames(1);
    EXPECT_EQ(controller->Connector(), nullptr);
    controller->Hide();
    EXPECT_TRUE(controller->Markers().empty());
}

} // namespace
