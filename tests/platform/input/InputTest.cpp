/*
 * Checks the input layer by queuing events and comparing what the static Input reads report in
 * later frames. Most tests queue events on a scripted driver for given frame numbers, step the
 * engine to a frame with RunTo, then read keys, buttons, touches and axes there. Events are queued
 * before their frame is run, and a read describes the current frame, so the order of queuing,
 * stepping and reading matters. One test swaps in the SDL driver and pushes SDL events through
 * SDL's own queue. The last one reads input with no engine fixture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriverSdl.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Switches the input server to its scripted driver once the base fixture has been set up, so each
// test starts with `script` ready for events.
class InputTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        script = &InputServer::Get().UseScripted();
    }
    // Runs frames up to and including `frame`.
    void RunTo(int frame) {
        while (Time::frameCount() < frame) Frames(1);
    }
    InputServer& Server() { return InputServer::Get(); }
    // Not owned here: it points at the object UseScripted returned. The SDL test installs another
    // driver and makes no use of this pointer afterwards.
    ScriptedInput* script = nullptr;
};

TEST_F(InputTest, ScriptedDragGivesDownMovesAndUpInTheirFrames) {
    const Vector2 from{100, 200}, to{300, 200};
    script->Press(5, from);
    // The 200 units are spread over the four frames after the press, 50 a frame: x is 150 in frame
    // 6 and 300 in frame 9.
    script->Drag(5, 9, from, to); // the first point is the press itself
    script->Release(10);

    // One frame's reads, copied out because the next frame replaces them.
    struct Seen {
        int touches;
        TouchPhase phase;
        Vector2 position, delta;
        bool down, held, up;
    };
    std::vector<Seen> seen;
    for (int f = 1; f <= 12; ++f) {
        RunTo(f);
        // Canceled with zero vectors stands in for a frame without a touch, so the phase means
        // something only when `touches` is above 0.
        Seen s{Input::touchCount(), TouchPhase::Canceled, {}, {}, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
               Input::GetMouseButtonUp(0)};
        // GetTouch logs an error for an index that has no touch, so it is called only when there
        // is one.
        if (s.touches > 0) {
            const Touch t = Input::GetTouch(0);
            s.phase = t.phase;
            s.position = t.position;
            s.delta = t.deltaPosition;
        }
        seen.push_back(s);
    }
    // Entry f - 1 holds frame f, since the loop above starts at frame 1.
    for (int f = 1; f <= 4; ++f) {
        EXPECT_EQ(seen[f - 1].touches, 0) << f;
        EXPECT_FALSE(seen[f - 1].down || seen[f - 1].held || seen[f - 1].up) << f;
    }
    EXPECT_EQ(seen[4].phase, TouchPhase::Began);
    EXPECT_EQ(seen[4].position, from);
    EXPECT_EQ(seen[4].delta, Vector2(0));
    EXPECT_TRUE(seen[4].down && seen[4].held && !seen[4].up);
    // The position is checked as a running sum as well as by its step: frame 7 must be at 100 + 50
    // * 2 = 200.
    for (int f = 6; f <= 9; ++f) {
        const Seen& s = seen[f - 1];
        EXPECT_EQ(s.phase, TouchPhase::Moved) << f;
        EXPECT_EQ(s.delta, Vector2(50, 0)) << f;
        EXPECT_EQ(s.position, from + Vector2(50.f * float(f - 5), 0)) << f;
        EXPECT_TRUE(!s.down && s.held && !s.up) << f;
    }
    // Release names no position, so the touch ends at the last point of the drag. The button is
    // already not held in the frame that reports its up.
    EXPECT_EQ(seen[9].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[9].position, to);
    EXPECT_TRUE(!seen[9].down && !seen[9].held && seen[9].up);
    // An ended touch is listed for one frame and is gone in frame 11, together with the button's
    // up.
    EXPECT_EQ(seen[10].touches, 0);
    EXPECT_FALSE(seen[10].up);
    // Read in frame 12, two frames after the release: the mouse keeps the finger's last position.
    EXPECT_EQ(Vector2(Input::mousePosition()), to) << "the first finger moves the mouse";
}

TEST_F(InputTest, ChangesWithinOneFrameAreEachSeenForOneFrame) {
    // Down and up queued for the same frame: the up waits a frame, so neither is lost.
    script->KeyDown(3, KeyCode::Space);
    script->KeyUp(3, KeyCode::Space);
    script->Tap(3, {10, 10}, 0);
    // Held for two frames: down in frame 3, still held in frame 4, up in frame 5. No change has to
    // wait here, unlike Space.
    script->KeyPress(3, KeyCode::E, 2);
    // The expected reads of one frame, for two keys, the mouse button and the touch.
    struct Frame {
        int frame;
        bool spaceDown, spaceHeld, spaceUp, mouseDown, mouseUp;
        int touches;
        bool eDown, eHeld, eUp;
    };
    // Space reads as held in frame 3 although its up was queued for that frame too; the up shows
    // in frame 4.
    for (const Frame f : {Frame{3, true, true, false, true, false, 1, true, true, false},
                          Frame{4, false, false, true, false, true, 1, false, true, false},
                          Frame{5, false, false, false, false, false, 0, false, false, true}}) {
        RunTo(f.frame);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.spaceDown) << f.frame;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), f.spaceHeld) << f.frame;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.spaceUp) << f.frame;
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.mouseDown) << f.frame;
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.mouseUp) << f.frame;
        EXPECT_EQ(Input::touchCount(), f.touches) << f.frame;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::E), f.eDown) << f.frame;
        EXPECT_EQ(Input::GetKey(KeyCode::E), f.eHeld) << f.frame;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::E), f.eUp) << f.frame;
        // The touch and the simulated mouse button change together: the frame with the button's
        // down has Began, the frame with its up has Ended.
        if (f.touches) {
            EXPECT_EQ(Input::GetTouch(0).phase, f.mouseDown ? TouchPhase::Began : TouchPhase::Ended);
        }
    }
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, KeyDownOfSpaceEAndQForOneFrameEach) {
    // Space stays held well past its first frame, which shows that GetKeyDown reports the change
    // and not the held state.
    script->KeyPress(2, KeyCode::Space, 5);
    script->KeyPress(2, KeyCode::Q, 1);
    script->KeyDown(4, KeyCode::E);
    script->KeyDown(5, KeyCode::E); // already held: no second down
    std::vector<int> spaceDowns, eDowns, qDowns;
    for (int f = 1; f <= 8; ++f) {
        RunTo(f);
        if (Input::GetKeyDown(KeyCode::Space)) spaceDowns.push_back(f);
        if (Input::GetKeyDown(KeyCode::E)) eDowns.push_back(f);
        if (Input::GetKeyDown(KeyCode::Q)) qDowns.push_back(f);
    }
    EXPECT_EQ(spaceDowns, std::vector<int>{2});
    EXPECT_EQ(eDowns, std::vector<int>{4});
    EXPECT_EQ(qDowns, std::vector<int>{2});
    // E was never released, so it is still held in frame 8.
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    // A value outside the known keys reads as not pressed, just like None.
    EXPECT_FALSE(Input::GetKey(KeyCode(9999)));
}

TEST_F(InputTest, MultiTouchOffIgnoresASecondFinger) {
    for (bool multi : {false, true}) {
        Server().multiTouchEnabled = multi;
        // The frame counter runs on through both passes, so the events are placed relative to the
        // current frame.
        const int start = Time::frameCount() + 1;
        script->Press(start, {10, 10}, 0);
        script->Press(start + 1, {500, 10}, 1);
        script->Move(start + 2, {520, 10}, 1);
        script->Release(start + 3, 0);
        script->Release(start + 3, 1);
        // Finger 0 has been still since its press, so it is Stationary here while finger 1 has
        // just moved.
        RunTo(start + 2);
        ASSERT_EQ(Input::touchCount(), multi ? 2 : 1) << "multi " << multi;
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
        if (multi) {
            EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
        }
        EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(10, 10)) << "only the first finger moves the mouse";
        // Both fingers end in frame start + 3 and are gone one frame later. With multi-touch off,
        // the ignored finger's move and release leave nothing behind either.
        RunTo(start + 4);
        EXPECT_EQ(Input::touchCount(), 0);
    }
    // With the first finger up, a new finger is the one that counts.
    Server().multiTouchEnabled = false;
    const int next = Time::frameCount() + 1;
    script->Press(next, {1, 1}, 1);
    RunTo(next);
    ASSERT_EQ(Input::touchCount(), 1);
    // The touch keeps the finger's own id even though it is the only one and sits at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, AxesRampWithSensitivityAndFallWithGravity) {
    // 60 frames a second, sensitivity and gravity 3: a full swing takes 20 frames.
    script->KeyDown(1, KeyCode::D);
    // D is held for frames 1 to 30, and frame 31 is the first one in which the axis falls.
    script->KeyUp(31, KeyCode::D);
    std::vector<float> smooth, raw;
    for (int f = 1; f <= 60; ++f) {
        RunTo(f);
        smooth.push_back(Input::GetAxis("Horizontal"));
        raw.push_back(Input::GetAxisRaw("Horizontal"));
    }
    // Each frame adds 3 / 60 = 0.05, and entry n belongs to frame n + 1: 0.05 after one frame, 0.5
    // after ten, 1 after twenty, then no further.
    EXPECT_NEAR(smooth[0], 0.05f, 1e-5f);
    EXPECT_NEAR(smooth[9], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(smooth[19], 1.f);
    EXPECT_FLOAT_EQ(smooth[29], 1.f);
    // The fall uses the same step: 0.95 in frame 31 and, ten steps down, 0.5 in frame 40. The raw
    // axis drops to 0 at once.
    EXPECT_NEAR(smooth[30], 0.95f, 1e-4f);
    EXPECT_NEAR(smooth[39], 0.5f, 1e-4f);
    EXPECT_EQ(smooth[50], 0.f);
    EXPECT_EQ(raw[0], 1.f);
    EXPECT_EQ(raw[29], 1.f);
    EXPECT_EQ(raw[30], 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(InputTest, AxesSnapOnReversalAndCancelOpposingKeys) {
    struct Case {
        KeyCode first, second;
        const char* axis;
        float rawAfter;
    };
    for (const Case c : {Case{KeyCode::W, KeyCode::DownArrow, "Vertical", -1}, Case{KeyCode::RightArrow, KeyCode::A, "Horizontal", -1}}) {
        const int start = Time::frameCount() + 1;
        script->KeyDown(start, c.first);
        // Release and opposite press fall in the same frame, so the axis gets no frame of rest in
        // which to drift back towards 0.
        script->KeyUp(start + 10, c.first);
        script->KeyDown(start + 10, c.second);
        RunTo(start + 9);
        // Frame start + 9 is the tenth held frame: 10 * 0.05 = 0.5.
        EXPECT_NEAR(Input::GetAxis(c.axis), 0.5f, 1e-4f);
        RunTo(start + 10);
        // Snap: the reversal starts from 0, not from +0.5.
        EXPECT_NEAR(Input::GetAxis(c.axis), -0.05f, 1e-4f) << c.axis;
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.rawAfter);
        script->KeyUp(start + 11, c.second);
        RunTo(start + 40);
        EXPECT_EQ(Input::GetAxis(c.axis), 0.f);
    }
    // Up and S pull the vertical axis in opposite directions and add up to 0, for the raw and the
    // smoothed value alike.
    const int both = Time::frameCount() + 1;
    script->KeyDown(both, KeyCode::UpArrow);
    script->KeyDown(both, KeyCode::S);
    RunTo(both + 2);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);

    // An unknown axis reads 0 and logs an error. The report is shared by both getters, so the two
    // calls give one message.
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Jump"), 1) << "reported once";
}

TEST_F(InputTest, MouseActsAsTheFirstTouch) {
    script->MouseDown(2, 0, {40, 50});
    // 20 to the right of the press, which is the touch delta expected in frame 3.
    script->MouseMove(3, {60, 50});
    script->MouseDown(3, 1, {60, 50}); // right button: no touch
    script->Scroll(3, {0, 2});
    script->MouseUp(4, 0, {70, 50});
    RunTo(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    RunTo(3);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    RunTo(4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Scrolling is a per-frame amount and does not carry over into frame 4.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0));
    RunTo(5);
    EXPECT_EQ(Input::touchCount(), 0);

    // Turns off touches made from the mouse; the button itself must still work.
    Server().mouseActsAsTouch = false;
    script->MouseDown(6, 0, {1, 1});
    RunTo(6);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);

    // The opposite direction: touches no longer drive the mouse. The button is released first, so
    // a down in frame 8 could come only from the touch.
    Input::SetSimulateMouseWithTouches(false);
    script->MouseUp(7, 0, {1, 1});
    script->Press(8, {90, 90});
    RunTo(8);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "touches leave the mouse alone";
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(1, 1));
}

TEST_F(InputTest, FocusLossLetsGoOfEverythingHeld) {
    script->KeyDown(2, KeyCode::W);
    script->Press(2, {5, 5});
    // The script queues no release for W or the finger, so the releases seen in frame 4 come from
    // the focus loss alone.
    script->Queue(4, InputEvent(InputEvent::Type::FocusLost));
    RunTo(3);
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    ASSERT_TRUE(Input::GetMouseButton(0));
    RunTo(4);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // The touch is Canceled and not Ended, so code can tell a lost touch from a lifted finger,
    // while the mouse button still gives a normal up.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
    RunTo(5);
    EXPECT_EQ(Input::touchCount(), 0);
    script->Press(6, {7, 7}); // the next press starts afresh
    RunTo(6);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, OutOfRangeTouchIsAnEmptyCanceledTouch) {
    LogCapture log;
    // No finger is down, so any index is out of range. The call still returns a usable value and
    // logs an error.
    const Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_EQ(log.Count(LogLevel::Error, "GetTouch"), 1);
}

TEST_F(InputTest, SdlDriverReadsQueuedEvents) {
    ASSERT_TRUE(Server().SetDriver(std::make_unique<InputDriverSdl>()));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on failure.
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 12;
    click.button.y = 34;
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    SDL_Event quit{};
    // Queued along with the input events to show that the driver takes only its own kinds from the
    // shared SDL queue.
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // No window is named: the point is taken as screen pixels and turned y up.
    EXPECT_EQ(Input::mousePosition(), Vector3(12, Screen::height() - 34, 0));
    EXPECT_EQ(Input::touchCount(), 1);
    SDL_Event left{};
    // SDL_GETEVENT also removes the quit event, so it does not linger in the queue.
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1) << "window events stay queued";

    // SDL copies a pushed event, so the same struct can be changed and pushed again.
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    key.type = SDL_KEYDOWN;
    SDL_PushEvent(&key);
    Frames(1);
    ASSERT_TRUE(Input::GetKey(KeyCode::Space));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    Frames(1);
    // Window events belong to the display driver, which reports a focus loss to the input
    // server through the display server (see the servers' own test).
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 1) << "window events stay queued";
    // The peek above left the event queued; it is flushed so that later tests do not meet it.
    SDL_FlushEvent(SDL_WINDOWEVENT);

    EXPECT_EQ(InputDriverSdl::TranslateKey(SDLK_q), KeyCode::Q);
    EXPECT_EQ(InputDriverSdl::TranslateKey(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(InputDriverSdl::TranslateKey(SDLK_ESCAPE), KeyCode::Escape);
    // A key without a counterpart maps to None, which never reads as pressed.
    EXPECT_EQ(InputDriverSdl::TranslateKey(SDLK_CAPSLOCK), KeyCode::None);
}

// Uses TEST and not the fixture, so no engine is set up here. Reads must then return false or 0
// instead of failing.
TEST(InputWithoutEngine, ReadsAreNeutral) {
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

} // namespace
