// The pointer drag reader fed by a screen-wide pointer listener through the UI's event system.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "core/singletons/MainGameComponent.h"
#include "gameplay/input/CommonInputReader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/UiServer.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/buttons/ButtonPointerListener.h"

using namespace qv;
using engine::Vector2;

namespace {

// Fixture with a 1000 x 500 touch area whose pointer listener sends the two keys the reader waits
// for. The reader is left uninitialised: a test calls Initialize itself, after any change to the
// reader's fields.
class InputReaderTest : public qvtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeEventSystem();
        auto* canvas = MakeCanvas();
        auto* area = MakeImage("TouchArea", canvas->transform(), {0, 0}, {1000, 500});
        listener = area->gameObject()->AddComponent<ButtonPointerListener>();
        listener->SetKeys("GameDown", "GameUp");
        reader = engine::GameObject::Create("Reader")->AddComponent<CommonInputReader>();
        reader->_downEventKey = "GameDown";
        reader->_upEventKey = "GameUp";
        // Subscribed before any Initialize, so a press that Initialize itself raises for a finger
        // already down is recorded too.
        Listen(reader);
        engine::Canvas::ForceUpdateCanvases();
    }
    // Turns the reader's events into plain data. Presses and releases share one list, so their
    // order can be compared; drag records go to another. The int casts drop fractions: a press at
    // (100.7, 100) would read "down 100,100".
    void Listen(CommonInputReader* r) {
        r->OnPointerDownEvent.Subscribe([this](Vector2 p) {
            events.push_back("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        });
        r->OnPointerUpEvent.Subscribe([this] { events.push_back("up"); });
        r->OnDrag.Subscribe([this](NewInputInfo info) { drags.push_back(info); });
    }

    ButtonPointerListener* listener = nullptr;
    CommonInputReader* reader = nullptr;
    std::vector<std::string> events;
    std::vector<NewInputInfo> drags;
};

TEST_F(InputReaderTest, PressStartsADragWhoseRecordsMeasureTheTravelFromThePress) {
    reader->Initialize();
    pointers.Press({100, 100});
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"down 100,100"});
    EXPECT_TRUE(reader->IsDrag());
    pointers.Move({160, 180});
    // Cleared after the move, so front() below is the first record made at the new place: (160,
    // 180) - (100, 100) = (60, 80), length 100, direction (0.6, 0.8).
    drags.clear();
    Step(3);
    ASSERT_FALSE(drags.empty()) << "records come from the physics step";
    const NewInputInfo& info = drags.front();
    EXPECT_FLOAT_EQ(info.FullOffset.x, 60);
    EXPECT_FLOAT_EQ(info.FullOffset.y, 80);
    EXPECT_FLOAT_EQ(info.Magnitude, 100);
    EXPECT_NEAR(info.Direction.x, 0.6f, 1e-5f);
    // FrameDelta is of unit length here as well: 80 / 100 = 0.8, not the 80 px moved.
    EXPECT_NEAR(info.FrameDelta.y, 0.8f, 1e-5f);
    EXPECT_EQ(events.size(), 1u) << "moving raises no further press";

    // Held still, the smoothed position closes in by 0.625 x step per pass.
    drags.clear();
    Step(20);
    ASSERT_GE(drags.size(), 3u);
    // Compares neighbouring records, hence the start at 1. With a 0.02 s step the ratio is 1 -
    // 0.0125 = 0.9875, whatever gap was left when the finger stopped.
    for (size_t i = 1; i < drags.size(); ++i)
        EXPECT_NEAR(drags[i].RealDelta.x / drags[i - 1].RealDelta.x, 1 - 0.625f * 0.02f, 1e-4f);

    pointers.Release({160, 180});
    Step();
    EXPECT_EQ(events.back(), "up");
    EXPECT_FALSE(reader->IsDrag());
}

TEST_F(InputReaderTest, PressesUnderOtherKeysAndWithoutInitializeAreIgnored) {
    pointers.Press({100, 100});
    Step();
    // Lifted before Initialize, which can resume a drag for a finger that is still down.
    pointers.Release({100, 100});
    Step();
    EXPECT_TRUE(events.empty()) << "not initialised";

    reader->Initialize();
    // Changed on the listener alone: the reader still waits for GameDown and GameUp, so being
    // initialised is not enough.
    listener->SetKeys("Other", "Other");
    pointers.Press({100, 100});
    Step();
    EXPECT_TRUE(events.empty());
}

// Two fingers on the area: which lift ends the drag, and whether the other takes over.
struct TwoFingers {
    bool useOnlyOneTap;
    // Pointer id, 0 for the finger that pressed first and 1 for the second; the other one is
    // therefore 1 - firstLifted.
    int firstLifted;
    // What that lift alone raises, since the test clears the list before it. Empty means the lift
    // goes unnoticed.
    std::vector<std::string> afterFirstLift;
    std::vector<std::string> afterSecondLift;
};
// Test names show the case, not the bytes of the record.
void PrintTo(const TwoFingers& c, std::ostream* out) {
    *out << (c.useOnlyOneTap ? "OneTap" : "AnyFinger") << "_Finger" << c.firstLifted << "LiftedFirst";
}

class InputReaderTwoFingers : public InputReaderTest, public ::testing::WithParamInterface<TwoFingers> {};

TEST_P(InputReaderTwoFingers, LiftsEndOrHandOverTheDrag) {
    const TwoFingers c = GetParam();
    reader->_useOnlyOneTap = c.useOnlyOneTap;
    reader->Initialize();
    pointers.Press({100, 100}, 0);
    Step();
    // Pressed one step after finger 0, so finger 0 is already the tracked one when this finger
    // arrives.
    pointers.Press({300, 200}, 1);
    Step();
    events.clear();
    // Lifted far from both presses. A hand-over must still report 300,200, the second finger's own
    // press, and not the place of the lift.
    pointers.Release({0, 0}, c.firstLifted);
    Step();
    EXPECT_EQ(events, c.afterFirstLift);
    events.clear();
    pointers.Release({0, 0}, 1 - c.firstLifted);
    Step();
    EXPECT_EQ(events, c.afterSecondLift);
    EXPECT_FALSE(reader->IsDrag());
}

// Both lifting orders in both modes. In the last row finger 1 is still down when finger 0 ends the
// drag, but it is not promoted, so its own lift later raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputReaderTwoFingers,
    ::testing::Values(
        // Several fingers: lifting the tracked one hands the drag to the other at once.
        TwoFingers{false, 0, {"up", "down 300,200"}, {"up"}},
        TwoFingers{false, 1, {}, {"up"}},
        // One tap: the ignored second finger's lift does not end the first finger's drag.
        TwoFingers{true, 1, {}, {"up"}},
        TwoFingers{true, 0, {"up"}, {}}));

TEST_F(InputReaderTest, DisposeInMidDragReleasesAndInitializeResumesWhileTheFingerIsDown) {
    reader->Initialize();
    pointers.Press({100, 100});
    Step();
    pointers.Move({200, 150});
    Step(3);
    events.clear();

    // No Step follows: Dispose raises the release inside the call, and Initialize below raises the
    // press the same way.
    reader->Dispose();
    EXPECT_EQ(events, std::vector<std::string>{"up"});
    reader->Dispose();
    EXPECT_EQ(events.size(), 1u) << "a second dispose does nothing";
    // The finger is at (200, 150) by now. A reader that started afresh from the current position
    // would report that instead of 100,100.
    reader->Initialize();
    EXPECT_EQ(events, (std::vector<std::string>{"up", "down 100,100"})) << "resumes with the first press position";
    EXPECT_TRUE(reader->IsDrag());
    pointers.Release({200, 150});
    Step();
    EXPECT_EQ(events.back(), "up");

    // A finger lifted while the reader was disposed leaves nothing to resume.
    pointers.Press({50, 50});
    Step();
    reader->Dispose();
    pointers.Release({50, 50});
    Step();
    // Drops the "down 50,50" and the "up" that Dispose raised, so whatever is in the list
    // afterwards comes from Initialize.
    events.clear();
    reader->Initialize();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(reader->IsDrag());
    pointers.Press({70, 70});
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"down 70,70"}) << "the next press starts a drag as usual";
}

TEST_F(InputReaderTest, ADestroyedReaderLeavesTheListenersAndTheFrameHub) {
    reader->Initialize();
    // Taken after Initialize, when the reader is among the physics-step updaters, so the count has
    // to fall by exactly one.
    const int before = MainGameComponent::Instance()->UpdaterCount(EngineUpdateType::Fixed);
    // No Dispose first: the reader must give up its updater and its key subscriptions as part of
    // being destroyed.
    engine::Destroy(reader->gameObject());
    Step();
    EXPECT_EQ(MainGameComponent::Instance()->UpdaterCount(EngineUpdateType::Fixed), before - 1);
    pointers.Press({100, 100});
    Step();
    pointers.Release({100, 100});
    Step();
    EXPECT_TRUE(events.empty());
}

TEST(NewInputInfoText, UnitOfATinyVectorIsZeroAndTheTextNamesEveryField) {
    // Plain division by the length would give (1, 0) here; the zero shows that lengths this small
    // are cut off.
    EXPECT_EQ(NewInputInfo::Unit({0.000005f, 0}), Vector2(0, 0));
    EXPECT_EQ(NewInputInfo::Unit({0, -3}), Vector2(0, -1));
    NewInputInfo info;
    info.Magnitude = 5;
    const std::string text = info.ToString();
    // The leading spaces and the line break are matched too, so the layout is held along with the
    // names. Magnitude is the one field checked with its value.
    for (const char* part : {"FrameDelta:", " RealDelta:", " Direction:", "\nMagnitude:5", " MousePosition:", " FullOffset:"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

} // namespace
