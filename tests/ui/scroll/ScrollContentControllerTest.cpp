/*
 * Checks how a scroll view settles on its cells: which one becomes current, when the view glides
 * to it after a drag, and what stops the glide. The fixture puts the controller on the content,
 * links it to the scroll view and records each change of the current cell. A test calls Show,
 * drags with DragBy and then steps frames to watch the wait and the glide. Cell centres lie at 50,
 * 150, 250, 350 and 450, so centring them in the 300-unit view over 200 units of travel gives
 * normalised positions 0, 0, 0.5, 1 and 1 after clamping.
 */
#include <gtest/gtest.h>

#include "platform/engine/runtime/Time.h"
#include "ui/scroll/DefaultScrollChild.h"
#include "ui/scroll/ScrollContentController.h"
#include "ui/scroll/ScrollFixture.h"
#include "ui/scroll/ScrollViewFocusFunctions.h"

using namespace engine;
using qv::DefaultScrollChild;
using qv::IScrollChild;
using qv::ScrollContentController;

namespace {

// Five cells 100 units wide across the 500-unit content of a 300-unit view.
class ScrollContentControllerTest : public scrolltest::ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        for (int i = 0; i < 5; ++i) {
            Image* image = MakeImage(("Cell" + std::to_string(i)).c_str(), content, {50 + 100.f * i, 0}, {100, 100});
            auto* rect = image->rectTransform();
            rect->SetAnchors({0, 0.5f}, {0, 0.5f});
            // Set again after the anchors change, because the position is measured from the
            // anchors. It now counts from the content's left edge.
            rect->SetAnchoredPosition({50 + 100.f * i, 0});
            auto* cellCanvas = image->gameObject()->AddComponent<Canvas>();
            auto* cell = image->gameObject()->AddComponent<DefaultScrollChild>();
            // Each cell gets its own canvas, so focusing one can change its sorting without
            // touching its neighbours.
            cell->Setup(DefaultScrollChild::CanvasOverrideSorting | DefaultScrollChild::CanvasSortingOrder, cellCanvas);
            cells.push_back(cell);
        }
        controller = content->gameObject()->AddComponent<ScrollContentController>();
        controller->SetScroll(scroll);
        // Subscribed before any test calls Show, so the first choice of a current cell is recorded
        // too.
        controller->EventCurrentIndexChanged.Subscribe([this](IScrollChild* cell) { changes.push_back(cell); });
    }
    float H() { return scroll->horizontalNormalizedPosition(); }
    IScrollChild* Cell(int i) const { return cells[static_cast<std::size_t>(i)]; }
    // Drags the content by dx view units and releases (the first 20 pixels pass the drag threshold).
    void DragBy(float dx, bool release = true) {
        // For dx = -74 the offsets are -20 and -94. The content follows the last 74 of the 200
        // units of travel, so the normalised position becomes 0.37.
        const float sign = dx < 0 ? -1.f : 1.f;
        Drag({20 * sign, 20 * sign + dx}, release);
    }

    std::vector<DefaultScrollChild*> cells;
    ScrollContentController* controller = nullptr;
    std::vector<IScrollChild*> changes;
};

TEST_F(ScrollContentControllerTest, AFullRefreshJumpsToTheDefaultCellAndMakesItCurrent) {
    // Has to be set before Show, because Show does the full refresh that reads it.
    controller->CustomDefaultFocusIndex = 2;
    controller->Show();
    // Cell 2 is centred at 250 and the middle of the view is at 150, so the content moves 100 of
    // its 200 units.
    EXPECT_NEAR(H(), 0.5f, 1e-4);
    EXPECT_EQ(controller->CurrentElementIndex(), 2);
    EXPECT_EQ(changes, (std::vector<IScrollChild*>{Cell(2)}));
    EXPECT_TRUE(cells[2]->IsFocused);
    EXPECT_EQ(controller->Children().size(), 5u);

    changes.clear();
    controller->SetCurrentElementIndex(2);
    EXPECT_TRUE(changes.empty()) << "setting the current index again raises nothing";
}

TEST_F(ScrollContentControllerTest, FocusOnIndexJumpsClampedAndIgnoresIndicesOutsideTheList) {
    controller->Show();
    // The order of the cases matters: 7 and -1 are out of range and must leave the 0.5 set by the
    // case before them.
    struct Case {
        int index;
        float expected;
    } cases[] = {{4, 1}, {0, 0}, {2, 0.5f}, {7, 0.5f}, {-1, 0.5f}};
    for (const Case& c : cases) {
        controller->FocusOnIndex(c.index);
        EXPECT_NEAR(H(), c.expected, 1e-4) << c.index;
    }
    controller->FocusOnIndex(0);
    // Works out the current cell again from the position, which is where the tie between cells 0
    // and 1 is settled.
    controller->RefreshScroll();
    EXPECT_EQ(controller->CurrentElementIndex(), 0) << "cells 0 and 1 both centre at 0: the first wins";
}

TEST_F(ScrollContentControllerTest, FocusMovesTheCanvasOfTheCurrentCellToTheFront) {
    // Asks for cell 4 although cell 3 becomes current, so the raised canvas below is that of cell
    // 3.
    controller->CustomDefaultFocusIndex = 4;
    controller->Show();
    Canvas* focused = cells[3]->GetComponent<Canvas>();
    Canvas* other = cells[1]->GetComponent<Canvas>();
    EXPECT_EQ(controller->CurrentElementIndex(), 3) << "cells 3 and 4 both centre at 1: the first wins";
    EXPECT_TRUE(focused->overrideSorting);
    EXPECT_EQ(focused->sortingOrder, 1);
    EXPECT_FALSE(other->overrideSorting);
    EXPECT_EQ(other->sortingOrder, 0);
}

TEST_F(ScrollContentControllerTest, AfterADragTheViewWaitsThenGlidesOntoTheNearestCell) {
    scroll->inertia = false;
    // The second value is the wait before the glide, in seconds, and the third the speed below
    // which it may begin.
    controller->SetFocusSettings(1, 0.2f, 200);
    controller->Show();
    DragBy(-74);
    EXPECT_NEAR(H(), 0.37f, 0.01f);
    EXPECT_EQ(controller->CurrentElementIndex(), 2) << "0.37 is nearest to the middle cell's 0.5";
    Step(9);
    EXPECT_NEAR(H(), 0.37f, 0.01f) << "still waiting its delay";
    Step(10);
    EXPECT_GT(H(), 0.38f);
    Step(60);
    // An exact comparison: the glide has to finish on the target, not just near it.
    EXPECT_FLOAT_EQ(H(), 0.5f) << "ends exactly on the cell";
    EXPECT_FALSE(controller->IsGliding());
}

TEST_F(ScrollContentControllerTest, TheGlideWaitsUntilTheViewSlowsDown) {
    scroll->movementType = qv::CustomScrollRect::MovementType::Unrestricted;
    controller->Show();
    // Replaces whatever speed the drag left with a known 500 to the left, so the slowing down
    // starts from the same speed each time.
    scroll->OnEndDragEvent.Subscribe([this] { scroll->SetVelocity({-500, 0}); });
    DragBy(-40);
    std::vector<float> speeds;
    for (int i = 0; i < 60; ++i) {
        Step();
        speeds.push_back(std::abs(scroll->velocity().x));
    }
    // The first zero speed marks the step in which the glide took over, so the entry before it is
    // the last speed of the free scroll.
    const auto stop = std::find(speeds.begin(), speeds.end(), 0.f);
    ASSERT_NE(stop, speeds.end());
    // Needed as well as the end check, since the next line reads the element before stop.
    ASSERT_NE(stop, speeds.begin());
    EXPECT_LE(*(stop - 1), 200.f) << "the glide started only once the view was slow enough";
    EXPECT_GT(stop - speeds.begin(), 20) << "about 0.46 s of decay from 500 to 200";
}

TEST_F(ScrollContentControllerTest, APullPastTheLeftEndDoesNotGlide) {
    controller->Show();
    DragBy(60);
    EXPECT_LT(H(), 0);
    // The routine exists but is not moving the view. The two queries differ on purpose: one covers
    // the waiting as well, the other the movement alone.
    EXPECT_TRUE(controller->HasFocusRoutine());
    EXPECT_FALSE(controller->IsGliding());
}

TEST_F(ScrollContentControllerTest, ANewDragStopsTheGlideWhereItIs) {
    scroll->inertia = false;
    // With no wait the glide begins soon after release, so ten steps later it is under way.
    controller->SetFocusSettings(0.5f, 0, 200);
    controller->Show();
    DragBy(-74);
    Step(10);
    ASSERT_TRUE(controller->IsGliding());
    pointers.Press(center);
    Step();
    // A press and a 15-unit move are enough to cancel the routine. With inertia off, the held view
    // then has nothing left to move it.
    pointers.Move(center + Vector2(-15, 0));
    Step();
    EXPECT_FALSE(controller->HasFocusRoutine());
    const float held = H();
    Step(10);
    EXPECT_FLOAT_EQ(H(), held) << "nothing moves the held view";
    pointers.Release(center + Vector2(-15, 0));
    Step();
}

TEST_F(ScrollContentControllerTest, HidingStopsTheGlideAndDetachesFromTheView) {
    scroll->inertia = false;
    controller->SetFocusSettings(0.5f, 0, 200);
    controller->Show();
    DragBy(-74);
    Step(5);
    controller->Hide();
    EXPECT_FALSE(controller->HasFocusRoutine());
    const int before = controller->CurrentElementIndex();
    // Another 100 units is half the travel, which would bring cell 3 nearest. An unchanged index
    // therefore shows that the controller did not react.
    DragBy(-100);
    EXPECT_FALSE(controller->HasFocusRoutine()) << "a hidden controller does not hear drags";
    EXPECT_EQ(controller->CurrentElementIndex(), before);
}

TEST_F(ScrollContentControllerTest, WithNoCellsNothingIsFocusedAndNothingGlides) {
    // Destroyed at once and not at the end of a frame, so the list is already empty when Show
    // reads it. The pointers in cells must not be used after this.
    for (auto* cell : cells) DestroyImmediate(cell->gameObject());
    controller->Show();
    // -1 means that no cell is current.
    EXPECT_EQ(controller->CurrentElementIndex(), -1);
    DragBy(-74);
    Step(30);
    EXPECT_TRUE(changes.empty());
}

} // namespace

namespace {

TEST_F(ScrollContentControllerTest, CellsOrTheViewDestroyedDuringAGlideEndItQuietly) {
    scroll->inertia = false;
    controller->SetFocusSettings(0.5f, 0, 200);
    controller->Show();
    DragBy(-74);
    Step(5);
    ASSERT_TRUE(controller->IsGliding());
    // The current cell goes first: the glide already knows where it is heading.
    Destroy(cells[2]->gameObject());
    // Destroy is deferred, so these steps let the cell go while the glide keeps running.
    Step(3);
    // Then the view itself, and with it the content and its controller: the glide, hosted
    // on the controller, goes with them.
    Ref<ScrollContentController> alive(controller);
    // The Ref turns false when its object is destroyed. The plain controller pointer would dangle,
    // so it is not used after this.
    Destroy(scroll->gameObject());
    // Long enough for the glide to have run its course, so a routine that outlived its host would
    // have touched destroyed objects by now.
    Step(90);
    EXPECT_FALSE(alive);
}

} // namespace
