/*
 * Drives a scroll view with simulated pointers and checks which events it raises, where its
 * content lands and how positions convert. The first fixture writes drag events into one ordered
 * log and counts moves, while its tests press, move and release fingers with a frame step after
 * each. The second turns the same view vertical and full-screen, and scripts mouse events by frame
 * number instead. The expected figures rest on a 300-unit view over 500-unit content, which leaves
 * 200 units of travel.
 */
#include <gtest/gtest.h>

#include "platform/engine/basics/Log.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "ui/scroll/ScrollFixture.h"

using namespace engine;
using qv::CustomScrollRect;

namespace {

class CustomScrollRectTest : public scrolltest::ScrollFixture {
protected:
    void SetUp() override {
        // The base has to run first, since it creates the scroll view that the subscriptions below
        // need.
        ScrollFixture::SetUp();
        scroll->OnBeginDragEvent.Subscribe([this] { log.push_back("begin"); });
        scroll->OnEndDragEvent.Subscribe([this] { log.push_back("end"); });
        scroll->OnDragEvent.Subscribe([this] { ++drags; });
        scroll->OnPositionChangeEvent.Subscribe([this] { ++positions; });
        // Shares the log with begin and end, so tests can check how the state change is ordered
        // against those two events.
        scroll->OnDragStateChangedEvent.Subscribe([this](bool state) { log.push_back(state ? "dragging" : "still"); });
    }
    std::vector<std::string> log;
    int drags = 0;
    int positions = 0;
};

TEST_F(CustomScrollRectTest, ADragReportsItsBeginMovesAndEndAndMovesTheContent) {
    scroll->inertia = false;
    // The first offset only gets the drag past its threshold. The content then follows from -20 to
    // -100, about 80 units, well inside the 200 units of travel, so no edge gets in the way.
    Drag({-20, -60, -100});
    // The dragging state flips before the matching event on both sides, so a begin or end handler
    // already sees the new state.
    EXPECT_EQ(log, (std::vector<std::string>{"dragging", "begin", "still", "end"}));
    EXPECT_GE(drags, 2);
    EXPECT_GE(positions, drags) << "every drag step also announces the position";
    EXPECT_LT(X(), -50);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(scroll->CurrentPointerId(), 0) << "the finger's id is kept after the drag";
}

TEST_F(CustomScrollRectTest, ASecondFingerIsIgnoredWhileTheFirstDrags) {
    scroll->inertia = false;
    // Leaves finger 0 pressed at -60, with its drag still open.
    Drag({-30, -60}, false, 0);
    const float afterFirst = X();
    log.clear();
    drags = 0;
    // The second finger lands 20 units higher, still within the 100-unit-high view, and then moves
    // far past the drag threshold. If it were accepted, it would show in the log, the count and
    // the position.
    pointers.Press(center + Vector2(0, 20), 1);
    Step();
    pointers.Move(center + Vector2(-120, 20), 1);
    Step();
    pointers.Move(center + Vector2(-140, 20), 1);
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(drags, 0);
    EXPECT_FLOAT_EQ(X(), afterFirst);
    pointers.Release(center + Vector2(-140, 20), 1);
    Step();
    EXPECT_TRUE(scroll->IsDragging()) << "only the first finger's end ends the drag";
    // Released where the finger already was, so the release itself adds no movement.
    pointers.Release(center + Vector2(-60, 0), 0);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"still", "end"}));
}

TEST_F(CustomScrollRectTest, DisabledMidDragTheViewForgetsTheDragAndAcceptsTheNextOne) {
    Drag({-30, -60}, false);
    ASSERT_TRUE(scroll->IsDragging());
    scroll->SetEnabled(false);
    EXPECT_FALSE(scroll->IsDragging());
    // With "still" as the last entry, no "end" has followed it: disabling resets the state without
    // reporting a finished drag.
    EXPECT_EQ(log.back(), "still");
    // The finger is lifted while the view is disabled, so the later Drag starts from a fresh
    // press.
    pointers.Release(center + Vector2(-60, 0));
    Step();
    scroll->SetEnabled(true);
    log.clear();
    Drag({-30, -60});
    EXPECT_EQ(log, (std::vector<std::string>{"dragging", "begin", "still", "end"}));
}

TEST_F(CustomScrollRectTest, RubberDeltaFollowsTheStretchingMultiplier) {
    // The expected values fit view * (1 - 1 / (over * multiplier / view + 1)). For 100, 0.55 and
    // 500 the ratio is 0.11, and 500 * (1 - 1 / 1.11) = 49.55. A negative pull keeps its sign, and
    // a view of size 0 gives 0 instead of a division by zero.
    struct Case {
        float over, multiplier, view, expected;
    } cases[] = {
        {100, 0.55f, 500, 49.55f}, {100, 1.1f, 500, 90.16f}, {-100, 0.55f, 500, -49.55f}, {0, 0.55f, 500, 0}, {100, 0.55f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CustomScrollRect::RubberDelta(c.over, c.multiplier, c.view), c.expected, 0.01f)
            << c.over << " " << c.multiplier << " " << c.view;
}

TEST_F(CustomScrollRectTest, OverStretchedDragUsesTheSettableMultiplier) {
    for (float multiplier : {0.55f, 1.1f}) {
        scroll->SetStretchingMultiplier(multiplier);
        scroll->movementType = CustomScrollRect::MovementType::Elastic;
        // Each pass starts from the left edge again, so the second multiplier is measured from the
        // same place as the first.
        content->SetAnchoredPosition({0, 0});
        Step();
        // The drag starts 20 pixels out (past the threshold), so the content is pulled 80
        // units past its left edge.
        Drag({20, 100}, false);
        // For a pull of 80 in a 300-unit view this is about 38.4 with 0.55 and about 68.0 with
        // 1.1.
        EXPECT_NEAR(X(), CustomScrollRect::RubberDelta(80, multiplier, 300), 0.01f) << multiplier;
        pointers.Release(center + Vector2(100, 0));
        // Lets the elastic view settle before the next multiplier is tried.
        Step(60);
    }
}

TEST_F(CustomScrollRectTest, NormalisedPositionsAndConversions) {
    // Drops the position changes counted during set-up, so that the next check counts one call.
    positions = 0;
    scroll->SetNormalizedPosition(0.f, 0);
    EXPECT_EQ(positions, 1) << "announced even when nothing moves";
    EXPECT_FLOAT_EQ(X(), 0);
    scroll->SetVelocity({-50, 0});
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // Half of the 200 units of travel, negative because the content moves left as the view scrolls
    // right.
    EXPECT_NEAR(X(), -100, 1e-3);
    EXPECT_FLOAT_EQ(scroll->velocity().x, 0) << "the moved axis stops";
    // Local positions are the content's own, 150 units left of its anchored position here.
    EXPECT_NEAR(content->localPosition().x, -250, 1e-3);
    // -350 is an anchored position of -200, the far end of the travel, hence 1. The near end is
    // -150, so valid local positions run from -350 to -150, and the clamps below return those two
    // limits.
    EXPECT_NEAR(scroll->GetNormalizeFromLocal(-350, 0), 1, 1e-4);
    EXPECT_NEAR(scroll->GetNormalizeFromLocal(-250, 0), 0.5f, 1e-4);
    EXPECT_NEAR(scroll->GetLocalFromNormalize(0, 0), -150, 1e-3);
    EXPECT_NEAR(scroll->ClampLocalPosition(-500), -350, 1e-3);
    EXPECT_NEAR(scroll->ClampLocalPosition(50), -150, 1e-3);
    EXPECT_FLOAT_EQ(scroll->GetNormalizeFromLocal(0, 2), 0) << "the view has no depth to scroll";

    // Capturing starts after the query for axis 2, which is a valid axis. The two errors counted
    // come from axes 3 and -1.
    LogCapture capture;
    EXPECT_FLOAT_EQ(scroll->GetNormalizeFromLocal(0, 3), 0);
    scroll->SetNormalizedPosition(0.2f, -1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "out of range"), 2);
    EXPECT_NEAR(X(), -100, 1e-3) << "a bad axis moves nothing";

    // 200 units of content in a 300-unit view leave nothing to scroll, so the clamp gives 0
    // whatever is asked.
    content->SetSizeDelta({200, 0});
    EXPECT_FLOAT_EQ(scroll->ClampLocalPosition(-30), 0) << "content narrower than the view";
}

TEST_F(CustomScrollRectTest, HorizontalDirectionIsThatOfTheLastMovement) {
    scroll->inertia = false;
    // With no limits, pulling right from the left edge is not followed by a spring back, which
    // would be a movement in the other direction.
    scroll->movementType = CustomScrollRect::MovementType::Unrestricted;
    Drag({20, 60});
    EXPECT_EQ(scroll->GetScrollHorizontalDirection(), 1);
    Step(10);
    EXPECT_EQ(scroll->GetScrollHorizontalDirection(), 1) << "resting keeps the last direction";
    Drag({-20, -80});
    EXPECT_EQ(scroll->GetScrollHorizontalDirection(), -1);
}

// Replaces the simulated pointers with a mouse script keyed by frame number, on a vertical view in
// full-screen mode. Events have to be queued for frames that have not run yet, which is what Frame
// is for.
class FullScreenScrollTest : public scrolltest::ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        script = &servers.input->UseScripted();
        scroll->vertical = true;
        scroll->horizontal = false;
        scroll->movementType = CustomScrollRect::MovementType::Unrestricted;
        scroll->SetFullScreenScroll(true);
        // A width of 1000 makes the press positions easy to read: x = 400 is 40 % of the width and
        // x = 300 is 30 %.
        Screen::SetResolution(1000, 500);
    }
    ScriptedInput* script = nullptr;
    // The number of the next frame to run, the earliest one a new event can be scripted for. Read
    // it again after each Step.
    int Frame() const { return Time::frameCount() + 1; }
    float Y() const { return content->anchoredPosition().y; }
};

TEST_F(FullScreenScrollTest, OnlyPressesLeftOfTheZoneDragAndTheContentFollowsVertically) {
    const float startY = Y();
    int f = Frame();
    script->MouseDown(f, 0, {400, 100});
    script->MouseMove(f + 1, {400, 140});
    script->MouseUp(f + 2, 0, {400, 140});
    // Plays all three scripted frames: press, move and release.
    Step(3);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(Y(), startY) << "40 % of the width is outside the zone";

    f = Frame();
    script->MouseDown(f, 0, {300, 100});
    script->MouseMove(f + 1, {300, 130});
    script->MouseMove(f + 2, {300, 150});
    // Runs the press frame alone. The view is already dragging after it, so this mode does not
    // wait for a drag threshold.
    Step(1);
    EXPECT_TRUE(scroll->IsDragging());
    Step(2);
    // The pointer goes from 100 to 150 and the content moves by the full 50, with nothing lost to
    // a threshold.
    EXPECT_NEAR(Y(), startY + 50, 1e-3) << "the content follows the pointer up";
    script->MouseUp(Frame(), 0, {300, 150});
    Step(1);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(FullScreenScrollTest, TheWheelDoesNothing) {
    const float startY = Y();
    pointers.Scroll(center, {0, 3});
    Step();
    EXPECT_FLOAT_EQ(Y(), startY);
    scroll->SetFullScreenScroll(false);
    pointers.Scroll(center, {0, 3});
    Step();
    EXPECT_NE(Y(), startY) << "the same wheel scrolls a normal view";
}

} // namespace
