// Steering by one finger through the real input path: scripted touches, the UI's event system, a
// screen-wide pointer listener, the drag reader and the touch steering handler.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "gameplay/TouchScreen.h"
#include "gameplay/input/CommonInputReader.h"
#include "gameplay/steering/MobileInputHandler.h"
#include "platform/engine/objects/Transform.h"
#include "support/EngineFixture.h"

using namespace qv;
using engine::Vector2;

namespace {

// Wires the whole chain: a scripted touch reaches the listener, which raises the "GameDown" and
// "GameUp" keys, the reader turns these into a drag, and the handler turns the drag into two axes.
class SteeringTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp(); // a 1080 x 1920 screen
        touch = qvtest::TouchScreen::Build();
        auto* go = engine::GameObject::Create("LeadPoint");
        // The object stays inactive until the keys, control point and reader are set, so the
        // components do not start with half their references missing.
        go->SetActive(false);
        reader = go->AddComponent<CommonInputReader>();
        reader->_downEventKey = "GameDown";
        reader->_upEventKey = "GameUp";
        handler = go->AddComponent<MobileInputHandler>();
        handler->_controlPoint = go->transform(); // heading +Z: straight up the screen
        handler->_inputReader = reader;
        // The axes are copied inside the callback because the test needs their values at the
        // moment the end is announced, not some frames later.
        handler->OnDraggingEnd.Subscribe([this] {
            axesAtEnd = {handler->HorizontalAxis(), handler->VerticalAxis()};
            ++ends;
        });
        go->SetActive(true);
    }
    qvtest::TouchScreen touch;
    CommonInputReader* reader = nullptr;
    MobileInputHandler* handler = nullptr;
    // Starts at a value the handler should not report at the end, so the check for (0, 0) also
    // fails if the callback never ran.
    Vector2 axesAtEnd{-1, -1};
    int ends = 0;
};

// A finger movement in pixels and the steering angle in degrees expected from it.
struct Drag {
    Vector2 by;
    float angle;
};
// Test names show the case, not the bytes of the record.
void PrintTo(const Drag& c, std::ostream* out) { *out << "By(" << c.by.x << "," << c.by.y << ")"; }

class SteeringAngle : public SteeringTest, public ::testing::WithParamInterface<Drag> {};

// Straight up is 0, right is +90, left is -90 and down is 180. A press without movement gives 0,
// since a stroke of no length has no direction.
TEST_P(SteeringAngle, IsTheSignedAngleFromTheStrokeToTheHeading) {
    const Drag c = GetParam();
    const Vector2 start{540, 960};
    touch.Press(start);
    // A scripted touch arrives in the next frame, so at least one frame must run before anything
    // can be checked. The second lets the handler act on it.
    Frames(2);
    EXPECT_TRUE(handler->IsDragging());
    // The longest stroke here is 100 px, below the 216 px limit, so the anchor stays at the start
    // and the angle is that of the whole movement.
    touch.Move(start + c.by);
    Frames(2);
    EXPECT_NEAR(handler->HorizontalAxis(), c.angle, 1e-3f);
    EXPECT_FLOAT_EQ(handler->VerticalAxis(), 1) << "runs while the finger is down";
    EXPECT_TRUE(handler->IsControlInputActive());

    touch.Release();
    Frames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(axesAtEnd, Vector2(0, 0)) << "both axes are zero before the end is announced";
    EXPECT_FALSE(handler->IsDragging());
}

INSTANTIATE_TEST_SUITE_P(Cases, SteeringAngle,
                         ::testing::Values(Drag{{100, 0}, 90}, Drag{{-100, 0}, -90}, Drag{{0, 100}, 0},
                                           Drag{{0, -100}, 180}, Drag{{0, 0}, 0}));

TEST_F(SteeringTest, TheAnchorJumpsToTheFingerBeyondAFifthOfTheScreenWidth) {
    // A fifth of the 1080 px screen width.
    EXPECT_FLOAT_EQ(handler->MinMagnitude(), 216);
    touch.Press({300, 960});
    Frames(2);
    touch.Move({500, 960});
    Frames(2);
    EXPECT_FLOAT_EQ(handler->Anchor().x, 300) << "200 px: the anchor stays";
    EXPECT_NEAR(handler->HorizontalAxis(), 90, 1e-3f);
    touch.Move({520, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(handler->Anchor().x, 520) << "220 px: the anchor jumps to the finger";
    Frames(1);
    EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 0) << "right after a jump the stroke has no length";
    // 60 px straight down from the new anchor at x 520. Measured from the old one at 300 the
    // stroke would be (220, -60), about 105 degrees instead of 180.
    touch.Move({520, 900});
    Frames(2);
    EXPECT_NEAR(handler->HorizontalAxis(), 180, 1e-3f) << "the new stroke starts at the jump";
}

// A second finger resting on the screen (a thumb on the HUD) moves the platform pointer but not
// the steering: the stroke is the tracked finger's.
TEST_F(SteeringTest, ASecondFingerDoesNotSteer) {
    touch.Press({540, 960});
    Frames(2);
    ASSERT_TRUE(handler->IsDragging());
    // Goes to the script directly, because the helper's Press has no argument for the finger. The
    // last argument, 1, is the second finger.
    touch.script->Press(qvtest::TouchScreen::Next(), {900, 300}, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 0) << "the steering finger has not moved";
    touch.Move({640, 960});
    Frames(2);
    EXPECT_NEAR(handler->HorizontalAxis(), 90, 1e-3f) << "a stroke to the right of the heading";
    // Followed by mistake, this finger would be far more than 216 px from the anchor and to its
    // left, so both the angle and the anchor would change.
    touch.script->Move(qvtest::TouchScreen::Next(), {100, 1800}, 1);
    Frames(2);
    EXPECT_NEAR(handler->HorizontalAxis(), 90, 1e-3f) << "the resting finger moving changes nothing";
    EXPECT_FLOAT_EQ(handler->Anchor().x, 540);
}

TEST_F(SteeringTest, DisablingEndsTheDragAndStopsListening) {
    touch.Press({540, 960});
    Frames(2);
    // The drag ends inside this call: the count is checked before another frame runs.
    handler->SetEnabled(false);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(reader->IsInitialized());
    touch.Release();
    Frames(2);
    // A whole new press after the disabling. It must neither start a drag nor announce a second
    // end.
    touch.Press({540, 960});
    Frames(2);
    EXPECT_FALSE(handler->IsDragging()) << "a disabled handler ignores the finger";
    EXPECT_EQ(ends, 1);
}

} // namespace
