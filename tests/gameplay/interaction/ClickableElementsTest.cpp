// Pressing, clicking and dragging world objects with the pointer: UI precedence, what counts as
// a press and a completed click, the drag's follow factor, code-driven moves and disposal.
#include <gtest/gtest.h>

#include "gameplay/interaction/CommonClickableGameElement.h"
#include "gameplay/interaction/CommonClickableGameElementClickImplementation.h"
#include "gameplay/interaction/CommonClickableGameElementDragImplementation.h"
#include "gameplay/interaction/CommonClickableGameElementsController.h"
#include "platform/render/Screen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/StandaloneInputModule.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

// Drives the click controller through scripted pointer input and checks what reaches the elements.
// The fixture sets up a camera, a controller that accepts every layer and a counter for misses;
// tests place cubes, turn their positions into screen points and schedule input for coming frames.
// Nothing happens until Frames runs those frames, so input has to be scheduled first. DragTest
// builds on the same setup for elements that move, either after the pointer or through MoveTo.
class ClickableElementsTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Scripted input takes over before the controller exists, so the pointer does only what a
        // test schedules.
        script = &servers.input->UseScripted();
        engine::Screen::SetResolution(1000, 1000);
        engine::GameObject* cameraGo = engine::GameObject::Create("Camera");
        // Ten units in front of the plane z = 0 where the cubes stand; the drag test uses this
        // same distance as its ray offset.
        cameraGo->transform()->SetPosition({0, 0, -10});
        camera = cameraGo->AddComponent<engine::Camera>();

        engine::GameObject* controllerGo = engine::GameObject::Create("Clicks");
        controller = controllerGo->AddComponent<CommonClickableGameElementsController>();
        // Minus one has every bit set, so no layer is filtered out.
        controller->_clickableLayers = -1;
        controller->Initialize();
        controller->SetClickCamera(camera);
        controller->OnMissClickEvent.Subscribe([this] { ++misses; });
    }

    // A unit cube at `position`, with an element and the given implementation when asked.
    template <typename Impl = void> engine::GameObject* MakeObject(const std::string& name, engine::Vector3 position,
                                                                   bool withElement = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>();
        // With Impl left as void this line drops out at compile time, so AddComponent is never
        // instantiated with void. Such an object gets at most the plain element.
        if constexpr (!std::is_void_v<Impl>) go->AddComponent<Impl>();
        if (withElement) go->AddComponent<CommonClickableGameElement>();
        return go;
    }
    engine::Vector2 ScreenOf(engine::GameObject* go) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(go->transform()->position());
        return {p.x, p.y};
    }
    // The frame after the current one, the first for which input can still be scheduled.
    int Next() const { return engine::Time::frameCount() + 1; }
    // Schedules one whole click and then plays it. At frame 100 the press lands on 101, the move
    // to `up` on 102 and the release on 103, and four frames carry it to 104. All three calls to
    // Next see the same frame count, because no frame runs between them.
    void Click(engine::Vector2 down, engine::Vector2 up) {
        script->Press(Next(), down);
        script->Move(Next() + 1, up);
        script->Release(Next() + 2);
        Frames(4);
    }

    engine::ScriptedInput* script = nullptr;
    engine::Camera* camera = nullptr;
    CommonClickableGameElementsController* controller = nullptr;
    int misses = 0;
};

TEST_F(ClickableElementsTest, PressesRouteToElementsAndClicksCompleteOnlyOverTheSameObject) {
    engine::GameObject* button = MakeObject<CommonClickableGameElementClickImplementation>("Button", {0, 0, 0});
    engine::GameObject* other = MakeObject("Crate", {3, 0, 0}, false);
    engine::GameObject* untracked = MakeObject<CommonClickableGameElementClickImplementation>("Off", {-3, 0, 0});
    // This one has an element but opts out of clicks, so it stands for the second way an object
    // can be hit without being pressed, next to the crate that has no element.
    untracked->GetComponent<CommonClickableGameElement>()->SetShouldTrackClick(false);
    auto* element = button->GetComponent<CommonClickableGameElement>();
    int downs = 0, ups = 0, completes = 0;
    element->OnDownEvent.Subscribe([&] { ++downs; });
    element->OnUpEvent.Subscribe([&] { ++ups; });
    button->GetComponent<CommonClickableGameElementClickImplementation>()->OnComplete.Subscribe([&] { ++completes; });

    Click(ScreenOf(button), ScreenOf(button));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(element->ClickCamera(), camera);

    // The press on the button counts as its second down, and the release sends an up although the
    // pointer has moved to the crate. Only the completion depends on where the pointer ends.
    Click(ScreenOf(button), ScreenOf(other));
    EXPECT_EQ(ups, 2) << "released";
    EXPECT_EQ(completes, 1) << "but not over the object it pressed";

    Click(ScreenOf(other), ScreenOf(other));
    Click(ScreenOf(untracked), ScreenOf(untracked));
    EXPECT_EQ(misses, 0) << "a world object without a trackable element is no miss";
    // Still the two presses on the button itself; neither the crate nor the untracked object adds
    // to them.
    EXPECT_EQ(downs, 2);
    // A point in the screen's corner, away from all three cubes, which stand on its horizontal
    // middle line.
    Click({5, 5}, {5, 5});
    EXPECT_EQ(misses, 1) << "nothing under the pointer";
}

TEST_F(ClickableElementsTest, APressOverTheUiIsAMissEvenAboveAWorldElement) {
    engine::GameObject* button = MakeObject<CommonClickableGameElementClickImplementation>("Button", {0, 0, 0});
    int downs = 0;
    button->GetComponent<CommonClickableGameElement>()->OnDownEvent.Subscribe([&] { ++downs; });
    auto* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    auto* panel = engine::RectTransform::Create("Panel", canvas);
    panel->SetSizeDelta({200, 200});
    panel->gameObject()->AddComponent<engine::Image>();
    // Lays the panel out now, so the click is tested against its final place.
    engine::Canvas::ForceUpdateCanvases();

    // The cube at the origin projects to the middle of the screen, where the panel lies over it.
    // The click must stop at the panel and count as a miss.
    Click(ScreenOf(button), ScreenOf(button));
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(controller->PressedCount(), 0);
}

TEST_F(ClickableElementsTest, DisposingReleasesWhatIsPressedAndStopsTracking) {
    engine::GameObject* button = MakeObject<CommonClickableGameElementClickImplementation>("Button", {0, 0, 0});
    auto* element = button->GetComponent<CommonClickableGameElement>();
    script->Press(Next(), ScreenOf(button));
    Frames(2);
    ASSERT_TRUE(element->IsDown());
    EXPECT_EQ(controller->PressedCount(), 1);
    // The button is still held at this point. Dispose has to release it itself, since the
    // pointer's own release comes only afterwards.
    controller->Dispose();
    EXPECT_TRUE(element->IsUp());
    EXPECT_EQ(controller->PressedCount(), 0);
    // The release comes first so that the press one frame later is a new press and not the old one
    // still held.
    script->Release(Next());
    script->Press(Next() + 1, ScreenOf(button));
    Frames(3);
    EXPECT_FALSE(element->IsDown()) << "no presses after disposal";
}

class DragTest : public ClickableElementsTest {
protected:
    // Links the element and the drag implementation to each other by hand, then stops dragging so
    // that each test starts from rest.
    CommonClickableGameElementDragImplementation* MakeDrag(engine::Vector3 position) {
        engine::GameObject* go = MakeObject<CommonClickableGameElementDragImplementation>("Drag", position);
        auto* drag = go->GetComponent<CommonClickableGameElementDragImplementation>();
        drag->_clickableGameElement = go->GetComponent<CommonClickableGameElement>();
        drag->_clickableGameElement->_implementation = drag;
        drag->StopDragging();
        return drag;
    }
};

TEST_F(DragTest, TheObjectCoversItsShareOfTheDistancePerFrame) {
    struct Case {
        double frame;
        float expectedX;
    };
    // The share covered in a frame is acceleration times frame time, capped at 1. With 10 and 0.05
    // s it is 0.5, so x goes from 0 to 5; with 0.2 s it would be 2, and the cap stops the object
    // at 10 instead of overshooting to 20.
    for (const Case& c : {Case{0.05, 5.f}, Case{0.2, 10.f}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        CommonClickableGameElementDragImplementation* drag = MakeDrag({0, 0, 0});
        drag->MoveTo({{10, 0, 0}, 10.f, true, 0.01f});
        Clock().SetNextFrameDuration(c.frame);
        Frames(1);
        EXPECT_NEAR(drag->transform()->position().x, c.expectedX, 1e-3f);
        // The destroyed object gets a frame to go away before the next case makes its own at the
        // same spot.
        engine::Destroy(drag->gameObject());
        Frames(1);
    }
}

TEST_F(DragTest, AMoveMakesItUnpressableUntilItArrives) {
    CommonClickableGameElementDragImplementation* drag = MakeDrag({0, 0, 0});
    auto* element = drag->ClickableGameElement();
    drag->MoveTo({{2, 0, 0}, 5.f, false, 0.05f});
    EXPECT_FALSE(element->ShouldTrackClick());
    EXPECT_TRUE(drag->enabled());
    // The pointer lands on the object, so the press fails only because the element isn't tracked
    // while it moves.
    script->Press(Next(), ScreenOf(drag->gameObject()));
    Frames(1);
    EXPECT_FALSE(element->IsDown());
    script->Release(Next());
    Frames(120);
    EXPECT_NEAR(drag->transform()->position().x, 2.f, 0.05f);
    EXPECT_TRUE(element->ShouldTrackClick()) << "arrival makes it pressable again";
    EXPECT_FALSE(drag->enabled());

    // With zero or a negative value the object could never get closer by shares, so MoveTo places
    // it there itself. No frame runs before the checks.
    for (float acceleration : {0.f, -1.f}) {
        drag->MoveTo({{-4, 1, 0}, acceleration, false, 0.01f});
        EXPECT_EQ(drag->transform()->position(), engine::Vector3(-4, 1, 0)) << "no acceleration arrives at once";
        EXPECT_TRUE(element->ShouldTrackClick());
        EXPECT_FALSE(drag->enabled());
    }
}

TEST_F(DragTest, APressedElementFollowsThePointerAndReleasesCleanly) {
    CommonClickableGameElementDragImplementation* drag = MakeDrag({0, 0, 0});
    auto* collider = drag->GetComponent<engine::BoxCollider>();
    drag->_collider = collider;
    drag->_movingAcceleration = 100.f; // jumps each frame
    drag->_movingRayOffset = 10.f;     // the camera's distance to the object plane
    int dragging = 0, completes = 0;
    drag->OnDragging.Subscribe([&] { ++dragging; });
    drag->OnComplete.Subscribe([&] { ++completes; });
    const engine::Vector3 aimScreen = camera->WorldToScreenPoint({2, 1, 0});
    // Ten units along a slanted ray is not the point (2, 1, 0), whose straight distance from the
    // camera is about 10.25. The expected position is therefore computed from the ray and the same
    // offset the drag uses.
    const engine::Vector3 aimWorld = camera->ScreenPointToRay(aimScreen).GetPoint(10.f);

    script->Press(Next(), ScreenOf(drag->gameObject()));
    // The press falls on the next frame and the drag on the five after it. The two frames run
    // first cover the press and the start of the drag; the six after them go past its end.
    script->Drag(Next() + 1, Next() + 5, ScreenOf(drag->gameObject()), {aimScreen.x, aimScreen.y});
    Frames(2);
    EXPECT_TRUE(drag->enabled());
    EXPECT_FALSE(collider->enabled()) << "its collider is off while dragged";
    Frames(6);
    EXPECT_GT(dragging, 0);
    EXPECT_LT(glm::length(drag->transform()->position() - aimWorld), 0.05f);
    script->Release(Next());
    Frames(2);
    EXPECT_FALSE(drag->enabled());
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(completes, 1);
}

} // namespace
