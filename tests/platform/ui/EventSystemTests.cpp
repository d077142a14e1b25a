/*
 * Feeds scripted pointer input to an event system and checks which elements get which events, and
 * in what order. The pointer tests queue input, call Step to run frames, and then read click
 * counters or a string log that handler components fill. The raycast tests leave the pointers out:
 * they put a screen position into a PointerEventData and read the hit list from RaycastAll, front
 * element first. Small helper classes plug into the same path as an input module, as event
 * handlers or as a raycast filter. Positions are pixels on a 1000 by 500 screen.
 */
#include "UiTestSupport.h"

#include "platform/render/renderers/SortingLayer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/events/ICanvasRaycastFilter.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/RectTransformUtility.h"

using namespace engine;

namespace qvtest {

// Records every pointer event it gets, by name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // Must be set before the first event arrives, because Add uses it without a null check. The
    // vector belongs to the test, and several components may write to the same one, which keeps
    // their events in a single order.
    std::vector<std::string>* log = nullptr;
    // An entry is the object's name, a dot and the event, so a press on "Parent" is logged as
    // "Parent.down".
    void Add(const char* what) { log->push_back(GetName() + "." + what); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
    void OnScroll(PointerEventData&) override { Add("scroll"); }
};

// Gives the tests one event system and one canvas on top of what UiFixture sets up. Tests that
// need another canvas, a camera or another input module add it themselves.
class EventSystemTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas();
    }
    // The button is added to the object that already carries the image, so the image is what a
    // raycast hits and the button is what handles the event. The lambda copies the pointer, not
    // the count, so the int must stay alive for as long as the button can be clicked.
    Button* MakeButton(const char* name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
        Image* img = MakeImage(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
    // Middle of the screen, where an element placed at {0, 0} has its centre. A 200 x 100 button
    // there covers x 400 to 600 and y 200 to 300.
    Vector2 center{500, 250};
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, PressAndReleaseOnAButtonClicksOnceAndDraggingOffDoesNot) {
    int clicks = 0;
    Button* button = MakeButton("Button", canvas->rectTransform(), {0, 0}, {200, 100}, &clicks);
    pointers.Press(center);
    Step();
    EXPECT_TRUE(button->isPointerDown());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    pointers.Release(center);
    Step();
    EXPECT_EQ(clicks, 1);
    // Idle frames after the release must not repeat the click.
    Step(3);
    EXPECT_EQ(clicks, 1);

    // Press, move well past the drag threshold and off the button, release there.
    pointers.Press(center, 1);
    Step();
    // Lands at x 800, while the button ends at x 600. The last argument is the pointer's id, and
    // press, move and release must share it to count as one gesture.
    pointers.Move(center + Vector2(300, 0), 1);
    Step();
    pointers.Release(center + Vector2(300, 0), 1);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPointerDown());

    // Not interactable: no click.
    button->SetInteractable(false);
    // A press on the disabled button must leave the count at 1 and the state at Disabled rather
    // than Pressed.
    pointers.Press(center, 2);
    Step();
    pointers.Release(center, 2);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRaycastsLetsThePressThrough) {
    int below = 0, above = 0;
    MakeButton("Below", canvas->rectTransform(), {0, 0}, {200, 100}, &below);
    auto* overlay = MakeRect("Overlay", canvas->rectTransform(), {0, 0}, {400, 400});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    // Covers the 200 x 100 button completely and comes later in the hierarchy, so it takes the
    // press at the centre until its group lets raycasts through.
    MakeButton("Above", overlay, {0, 0}, {300, 300}, &above);

    pointers.Press(center);
    Step();
    pointers.Release(center);
    Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // Nothing moves in the hierarchy; the flag on the parent is enough to take the 300 x 300
    // button out of the hit list, so the same press now reaches the one below.
    group->blocksRaycasts = false;
    pointers.Press(center);
    Step();
    pointers.Release(center);
    Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A non-interactable group still blocks, but its buttons do not click.
    group->blocksRaycasts = true;
    group->interactable = false;
    // The upper button is hit again and swallows the press without clicking. Both counts therefore
    // stay at 1, where a press falling through would have made the lower one 2.
    pointers.Press(center);
    Step();
    pointers.Release(center);
    Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, EventsGoUpTheHierarchyToTheFirstHandlerAndEnterExitPairUp) {
    std::vector<std::string> log;
    auto* parent = MakeImage("Parent", canvas->rectTransform(), {0, 0}, {300, 300});
    auto* rec = parent->gameObject()->AddComponent<Recorder>();
    rec->log = &log;
    MakeImage("Child", parent->transform(), {0, 0}, {100, 100}); // no handlers of its own

    pointers.Press(center);
    Step();
    // Two pixels stay under the drag threshold, so no drag entries may show up in the log.
    pointers.Move(center + Vector2(2, 0));
    Step();
    pointers.Release(center + Vector2(2, 0));
    Step();
    // The child is what gets hit, yet the entries carry the parent's name because the child
    // handles nothing. The exit closes the list although the pointer never left the element: it
    // follows from the release.
    EXPECT_EQ(log, (std::vector<std::string>{"Parent.enter", "Parent.down", "Parent.up", "Parent.click", "Parent.exit"}));

    // Dragging past the threshold: begin, drag each move, end; the dragged element was also the
    // pressed one, so it still gets its click.
    log.clear();
    pointers.Press(center);
    Step();
    pointers.Move(center + Vector2(30, 0));
    Step();
    // At x 560 the pointer has left the child, which ends at 550, but not the parent, which ends
    // at 650. The parent must get no exit and second enter from this, and the release still counts
    // as a click on it.
    pointers.Move(center + Vector2(60, 0));
    Step();
    pointers.Release(center + Vector2(60, 0));
    Step();
    // The first move yields both begindrag and drag, and the second move one more drag. On release
    // the order is up, click, enddrag.
    EXPECT_EQ(log, (std::vector<std::string>{"Parent.enter", "Parent.down", "Parent.begindrag", "Parent.drag", "Parent.drag",
                                             "Parent.up", "Parent.click", "Parent.enddrag", "Parent.exit"}));

    log.clear();
    pointers.Scroll(center, {0, 1});
    Step();
    // Looks for the one entry instead of comparing the whole log, so other events caused by the
    // pointer's arrival do not matter here.
    EXPECT_NE(std::find(log.begin(), log.end(), "Parent.scroll"), log.end());
}

TEST_F(EventSystemTest, RaycastPaddingAndRectMaskLimitTheHitArea) {
    auto* img = MakeImage("Img", canvas->rectTransform(), {0, 0}, {200, 100});
    PointerEventData data(es);
    std::vector<RaycastResult> hits;
    // x is 590, ten pixels inside the image's right edge at 600.
    data.position = center + Vector2(90, 0);
    es->RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    img->raycastPadding = {0, 0, 20, 0}; // right 20 units are not hit
    // The right edge is now at 580, so 590 misses. The vector still holds the earlier hit, so this
    // also shows that RaycastAll replaces the old contents.
    es->RaycastAll(data, hits);
    EXPECT_TRUE(hits.empty());
    img->raycastPadding = {0, 0, -50, 0}; // negative padding grows the area
    data.position = center + Vector2(140, 0);
    // A padding of -50 moves the right edge from 600 out to 650, which takes in x 640.
    es->RaycastAll(data, hits);
    EXPECT_EQ(hits.size(), 1u);

    auto* clip = MakeRect("Clip", canvas->rectTransform(), {0, 0}, {100, 100});
    clip->gameObject()->AddComponent<RectMask2D>();
    img->transform()->SetParent(clip, true);
    // The mask covers x 450 to 550, so x 640 is cut off even though the padded image would still
    // accept it. Both rects share the same centre, so the new parent does not shift the image.
    es->RaycastAll(data, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(EventSystemTest, RaycastAllOrdersBySortingOrderThenDepth) {
    // Sorting order 5 puts this canvas in front of the fixture's canvas, whatever the order in
    // which their elements were made.
    Canvas* top = MakeCanvas("Top", 5);
    auto* lowA = MakeImage("LowA", canvas->rectTransform(), {0, 0}, {100, 100});
    auto* lowB = MakeImage("LowB", canvas->rectTransform(), {0, 0}, {100, 100});
    auto* high = MakeImage("High", top->rectTransform(), {0, 0}, {100, 100});
    auto* nested = MakeRect("Nested", canvas->rectTransform(), {0, 0}, {100, 100});
    auto* nestedCanvas = nested->gameObject()->AddComponent<Canvas>();
    nested->gameObject()->AddComponent<GraphicRaycaster>();
    auto* nestedImage = MakeImage("NestedImg", nested, {0, 0}, {100, 100});

    PointerEventData data(es);
    data.position = center;
    std::vector<RaycastResult> hits;
    // Runs a new raycast on every call and returns the names from front to back. Everything is
    // captured by reference, so a call sees the sorting changes made just before it.
    auto names = [&] {
        es->RaycastAll(data, hits);
        std::vector<std::string> n;
        for (auto& h : hits) n.push_back(h.gameObject->GetName());
        return n;
    };
    // A nested canvas without override sorts with its root (it is drawn last there).
    EXPECT_EQ(names(), (std::vector<std::string>{"High", "NestedImg", "LowB", "LowA"}));

    // With the override on, the nested canvas competes by its own order: 10 beats the 5 of the top
    // canvas, so its image moves to the front.
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 10;
    EXPECT_EQ(names(), (std::vector<std::string>{"NestedImg", "High", "LowB", "LowA"}));

    // The siblings are now LowB, Nested, LowA, and hits come in reverse drawing order. The nested
    // order of 10 is still stored but no longer counts once the override is off.
    lowA->transform()->SetAsLastSibling();
    nestedCanvas->overrideSorting = false;
    EXPECT_EQ(names(), (std::vector<std::string>{"High", "LowA", "NestedImg", "LowB"}));
    (void)lowB;
    (void)high;
    (void)nestedImage;

    // A later sorting layer draws, and is hit, above a higher sorting order.
    SortingLayer::SetLayers({{0, "Default"}, {1, "Popups"}});
    // The layer is compared before the order, so this canvas passes the one with order 5. LowA is
    // its front element since it became the last sibling.
    canvas->sortingLayerName = "Popups";
    EXPECT_EQ(names()[0], "LowA");
    canvas->sortingLayerName = "Default";
    // The layer list is set through a static function and is not part of this fixture, so it is
    // put back to empty once the canvas has returned to the default layer.
    SortingLayer::SetLayers({});

    // A disabled canvas hides its subtree from raycasts.
    top->SetEnabled(false);
    // High was in front until its canvas was disabled, so the next element in line now comes
    // first.
    EXPECT_EQ(names()[0], "LowA");
}

TEST_F(EventSystemTest, ScreenPointToLocalPointWithAndWithoutACamera) {
    auto* panel = MakeRect("Panel", canvas->rectTransform(), {100, 50}, {200, 100});
    Vector2 local;
    // Without a camera the point is taken as an overlay position. The panel's centre is at (500 +
    // 100, 250 + 50) = (600, 300), so (620, 310) is (20, 10) from it.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {620, 310}, nullptr, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);

    // A camera canvas 10 units in front of a pinhole camera: the canvas covers the view exactly.
    auto* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<PinholeCamera>();
    cam->screen = UiServer::ScreenSize();
    auto* world = MakeCanvas("CameraCanvas");
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = cam;
    world->planeDistance = 10;
    // The canvas has to be fitted to the camera before anything is measured on it; the mode,
    // camera and distance set above are the input for that.
    Canvas::ForceUpdateCanvases();
    auto* target = MakeRect("Target", world->rectTransform(), {100, 50}, {200, 100});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(target, {620, 310}, cam, local));
    EXPECT_NEAR(local.x, 20, 1e-2f);
    EXPECT_NEAR(local.y, 10, 1e-2f);
    Vector3 corners[4];
    world->rectTransform()->GetWorldCorners(corners);
    // Corner 2 is the upper right one. Projected back through the camera it must land on the
    // screen's upper right corner, (1000, 500), which shows that the canvas fills the view.
    const Vector3 s = cam->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(s.x, 1000, 1e-2f);
    EXPECT_NEAR(s.y, 500, 1e-2f);

    // Behind the camera there is no point.
    camGo->transform()->SetPosition({0, 0, 20});
    // The camera has moved to z 20 and no canvas update is forced in between, so the target stays
    // at z 10, behind the camera. The call has to report this by returning false.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(target, {620, 310}, cam, local));
}

TEST_F(EventSystemTest, FocusLossReleasesAHeldPressWithoutAClick) {
    std::vector<std::string> log;
    auto* img = MakeImage("Img", canvas->rectTransform(), {0, 0}, {200, 200});
    img->gameObject()->AddComponent<Recorder>()->log = &log;
    pointers.Press(center);
    Step();
    // Losing focus ends the held press with up and exit but no click, as the user did not let go
    // over the element.
    engine->NotifyFocus(false);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Img.enter", "Img.down", "Img.up", "Img.exit"}));
    // The real release arrives when nothing is held any more, so the log stays at four entries.
    pointers.Release(center);
    Step();
    EXPECT_EQ(log.size(), 4u);
    engine->NotifyFocus(true);
    // A new pointer id after focus returns; the press must go through as usual.
    pointers.Press(center, 3);
    Step();
    EXPECT_EQ(log.back(), "Img.down");
}

TEST_F(EventSystemTest, DisabledEventSystemSendsNothing) {
    int clicks = 0;
    MakeButton("Button", canvas->rectTransform(), {0, 0}, {200, 100}, &clicks);
    es->SetEnabled(false);
    pointers.Press(center);
    Step();
    pointers.Release(center);
    Step();
    EXPECT_EQ(clicks, 0);
    // The press and release made while disabled are not replayed, so the count ends at 1 and not
    // 2.
    es->SetEnabled(true);
    pointers.Press(center);
    Step();
    pointers.Release(center);
    Step();
    EXPECT_EQ(clicks, 1);
}

// A module that runs a press again on whatever a pointer-down handler names.
class RetargetingModule : public StandaloneInputModule {
public:
    // Mailbox between a pointer-down handler and the module. It is static, so a handler can fill
    // it without knowing the module, and all instances share it.
    static inline RaycastResult overridePress;
    int releases = 0;

protected:
    // Press comes before release, so a press and release in the same frame still run in the right
    // order. StartPress sends the pointer-down, during which a handler may fill overridePress, and
    // FinishPress then records only the last handler found.
    void ProcessPointerPress(PointerEventData& data, bool pressed, bool released) override {
        if (pressed) {
            GameObject* handler = StartPress(data);
            // Each turn presses the element named by the previous one, so a chain of pass-through
            // elements works too. The loop ends when a pointer-down leaves the mailbox empty.
            while (overridePress.isValid()) {
                data.pointerCurrentRaycast = overridePress;
                // Must be emptied before StartPress, which may fill it again. Clearing afterwards
                // would lose that new target, and not clearing at all would keep the loop running.
                overridePress.Clear();
                handler = StartPress(data);
            }
            FinishPress(data, handler);
        }
        if (released) {
            ProcessRelease(data);
            OnReleaseProcessed(data);
        }
    }
    void OnReleaseProcessed(PointerEventData&) override { ++releases; }
};

// On pointer-down, stops taking hits and names what is beneath it.
class PassThrough : public Behaviour, public IPointerDownHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData& data) override {
        log->push_back(GetName() + ".down");
        // Has to come before the raycast. Otherwise this object would be the front hit and would
        // name itself as the next target. It needs a Graphic on the same object.
        GetComponent<Graphic>()->raycastTarget = false;
        std::vector<RaycastResult> hits;
        data.eventSystem->RaycastAll(data, hits);
        // With nothing beneath, the mailbox stays empty and the press ends on this object.
        if (!hits.empty()) RetargetingModule::overridePress = hits.front();
    }
};

TEST_F(EventSystemTest, ASubclassedModuleCanRetargetAPressToTheElementBeneath) {
    // Only one module may handle the pointers here; with both enabled, the standard one would
    // process the same press without looking at the override.
    es->GetComponent<StandaloneInputModule>()->SetEnabled(false);
    auto* module = es->gameObject()->AddComponent<RetargetingModule>();
    std::vector<std::string> log;
    int clicks = 0;
    MakeButton("Under", canvas->rectTransform(), {0, 0}, {200, 100}, &clicks)->gameObject()->AddComponent<Recorder>()->log = &log;
    auto* over = MakeImage("Over", canvas->rectTransform(), {0, 0}, {300, 300});
    over->gameObject()->AddComponent<PassThrough>()->log = &log;

    pointers.Press(center);
    Step();
    pointers.Release(center);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(module->releases, 1);
    // Over gets the pointer-down only, while Under gets a complete sequence starting with its own
    // enter. The up and click go to Under because the retargeted press replaced the first one.
    EXPECT_EQ(log, (std::vector<std::string>{"Over.down", "Under.enter", "Under.down", "Under.up", "Under.click", "Under.exit"}));
}

TEST_F(EventSystemTest, CameraAndWorldCanvasesAreHitThroughTheCameraNearestFirst) {
    // Takes the fixture's overlay canvas out of play, so only canvases seen through the camera can
    // be hit.
    canvas->SetEnabled(false);
    auto* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<PinholeCamera>();
    cam->screen = UiServer::ScreenSize();
    Canvas* screenCanvas = MakeCanvas("CameraCanvas");
    screenCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    screenCanvas->worldCamera = cam;
    screenCanvas->planeDistance = 10;
    int clicks = 0;
    MakeButton("OnCamera", screenCanvas->rectTransform(), {100, 50}, {200, 100}, &clicks);
    // The button is centred at (600, 300) and covers x 500 to 700, so this point is well inside
    // it.
    pointers.Press({620, 310});
    Step();
    pointers.Release({620, 310});
    Step();
    EXPECT_EQ(clicks, 1);

    // Two world canvases straight ahead at 30 and 20 units: the nearer one is hit first.
    auto makeWorld = [&](const char* name, float z) {
        Canvas* w = MakeCanvas(name);
        w->renderMode = RenderMode::WorldSpace;
        w->worldCamera = cam;
        auto* rt = w->rectTransform();
        rt->SetSizeDelta({10, 10});
        rt->SetPosition({0, 0, z});
        MakeImage(name, rt, {0, 0}, {10, 10});
        return w;
    };
    makeWorld("Far", 30);
    makeWorld("Near", 20);
    // At a plane distance of 10 this canvas would lie in front of both world canvases.
    screenCanvas->SetEnabled(false);
    PointerEventData data(es);
    data.position = {500, 250};
    std::vector<RaycastResult> hits;
    es->RaycastAll(data, hits);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->GetName(), "Near");
    // The camera stands at z 0 and looks along z, so the distance to the hit equals the canvas's z
    // of 20.
    EXPECT_NEAR(hits[0].distance, 20, 1e-3f);
    // A graphic seen from behind is ignored.
    GameObject::Find("Near")->transform()->SetRotation(math::Euler(0, 180, 0));
    // Turned half a circle about y, the nearer image shows its back to the camera, so the one at
    // 30 units becomes the first hit.
    es->RaycastAll(data, hits);
    EXPECT_EQ(hits[0].gameObject->GetName(), "Far");
}

// Destroys its own object at once when clicked, with another handler still to come.
class SelfDestroyer : public Behaviour, public IPointerClickHandler {
public:
    // The component is gone when the call returns, so nothing may touch its members after this.
    void OnPointerClick(PointerEventData&) override { DestroyImmediate(gameObject()); }
};

TEST_F(EventSystemTest, AHandlerDestroyingItsObjectMidDispatchIsSafe) {
    int clicks = 0;
    auto* parent = MakeRect("Parent", canvas->rectTransform(), {0, 0}, {300, 300});
    Image* img = MakeImage("Doomed", parent, {0, 0}, {200, 200});
    // Added before the Button on purpose: handlers on one object are called in component order, so
    // the object is gone before the button's turn comes and clicks stays 0.
    img->gameObject()->AddComponent<SelfDestroyer>();
    img->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    pointers.Press(center);
    Step();
    pointers.Release(center);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(parent->childCount(), 0);
    Step(2); // later frames do not touch the destroyed object
}

TEST_F(EventSystemTest, TwoTouchesPressTwoButtonsAndTheColourTransitionFades) {
    int left = 0, right = 0;
    Button* a = MakeButton("Left", canvas->rectTransform(), {-200, 0}, {100, 100}, &left);
    MakeButton("Right", canvas->rectTransform(), {200, 0}, {100, 100}, &right);
    a->colors.fadeDuration = 0.1f;
    pointers.Press(center + Vector2(-200, 0), 0);
    // The ids 0 and 1 keep the two presses apart, although both are handled in the same frame.
    pointers.Press(center + Vector2(200, 0), 1);
    Step();
    // Six frames of 1/60 s is the 0.1 s fade.
    const Color pressed = a->colors.pressedColor;
    // At most four of the six fade frames have run by now, so the tint is still on its way to the
    // pressed colour. The four steps after the check take it past the end of the fade.
    Step(3);
    EXPECT_GT(a->targetGraphic->tintColor().r, pressed.r);
    Step(4);
    EXPECT_NEAR(a->targetGraphic->tintColor().r, pressed.r, 1e-4f);
    // Releasing one touch must click only its own button; the other stays held until its own
    // release.
    pointers.Release(center + Vector2(200, 0), 1);
    Step();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    pointers.Release(center + Vector2(-200, 0), 0);
    Step();
    EXPECT_EQ(left, 1);
}

// Refuses hits on the left half of the screen.
class RightHalfOnly : public Behaviour, public ICanvasRaycastFilter {
public:
    // x 500 itself is accepted. The position is in screen pixels, so the camera is not needed.
    bool IsRaycastLocationValid(Vector2 p, const ICanvasCamera*) const override { return p.x >= 500; }
};

TEST_F(EventSystemTest, MouseHoverHighlightsAndACustomFilterShapesTheHitArea) {
    int clicks = 0;
    Button* button = MakeButton("Button", canvas->rectTransform(), {0, 0}, {400, 100}, &clicks);
    pointers.Hover(center);
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // Far outside the button, which covers x 300 to 700 and y 200 to 300, so the highlight must go
    // away.
    pointers.Hover({10, 10});
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);

    button->gameObject()->AddComponent<RightHalfOnly>();
    PointerEventData data(es);
    std::vector<RaycastResult> hits;
    data.position = center + Vector2(-100, 0);
    // x 400 is inside the button's rect, so the miss comes from the filter alone. At x 600 the
    // same button is hit.
    es->RaycastAll(data, hits);
    EXPECT_TRUE(hits.empty());
    data.position = center + Vector2(100, 0);
    es->RaycastAll(data, hits);
    EXPECT_EQ(hits.size(), 1u);
}

} // namespace qvtest
