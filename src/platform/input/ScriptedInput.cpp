/*
 * Each scripting call builds one or more InputEvents and files them under a frame number in one
 * multimap, with Queue as the single way in. Poll hands the events that have come due to the
 * server and forgets them. Nothing is checked for consistency on the way, so a script has to pair
 * its own presses and releases.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"

namespace engine {

using Type = InputEvent::Type;

void ScriptedInput::Poll(InputServer& server) {
    const int frame = Time::frameCount();
    // upper_bound gives the first event after this frame, so overdue events go out too. At frame
    // 10, events queued for 8 and 10 are pushed, in that order, and one for 11 stays.
    auto end = _events.upper_bound(frame);
    for (auto it = _events.begin(); it != end; ++it) server.Push(it->second);
    _events.erase(_events.begin(), end);
}

void ScriptedInput::Queue(int frame, InputEvent event) { _events.emplace(frame, std::move(event)); }

void ScriptedInput::Press(int frame, Vector2 position, int finger) {
    Queue(frame, InputEvent::Finger(Type::FingerDown, finger, position));
}

void ScriptedInput::Move(int frame, Vector2 position, int finger) {
    Queue(frame, InputEvent::Finger(Type::FingerMove, finger, position));
}

// Queues moves only; the press before and the release after are the caller's to add.
void ScriptedInput::Drag(int fromFrame, int toFrame, Vector2 from, Vector2 to, int finger) {
    // A reversed range swaps its end points too, so Drag(9, 5, a, b) runs from b at frame 5 to a
    // at frame 9.
    if (toFrame < fromFrame) {
        std::swap(fromFrame, toFrame);
        std::swap(from, to);
    }
    const int span = toFrame - fromFrame;
    for (int f = fromFrame; f <= toFrame; ++f) {
        // Frames 4 to 8 give t = 0, 0.25, 0.5, 0.75, 1. A drag of one frame has span 0 and goes
        // straight to `to`, which also avoids dividing by zero.
        const float t = span > 0 ? float(f - fromFrame) / float(span) : 1.f;
        Move(f, from + (to - from) * t, finger);
    }
}

void ScriptedInput::Release(int frame, int finger) {
    InputEvent e = InputEvent::Finger(Type::FingerUp, finger, Vector2(0));
    // Marks the zero vector above as a filler, not a place on the screen.
    e.hasPosition = false;
    Queue(frame, e);
}

void ScriptedInput::Release(int frame, Vector2 position, int finger) {
    Queue(frame, InputEvent::Finger(Type::FingerUp, finger, position));
}

void ScriptedInput::Cancel(int frame, int finger) {
    InputEvent e = InputEvent::Finger(Type::FingerCancel, finger, Vector2(0));
    e.hasPosition = false;
    Queue(frame, e);
}

void ScriptedInput::Tap(int frame, Vector2 position, int holdFrames, int finger) {
    Press(frame, position, finger);
    // A negative hold counts as 0. The press is queued first, so it still comes before the release
    // when both share a frame.
    Release(frame + std::max(0, holdFrames), position, finger);
}

void ScriptedInput::MouseDown(int frame, int button, Vector2 position) {
    Queue(frame, InputEvent::Mouse(Type::MouseDown, button, position));
}

void ScriptedInput::MouseUp(int frame, int button, Vector2 position) {
    Queue(frame, InputEvent::Mouse(Type::MouseUp, button, position));
}

void ScriptedInput::MouseMove(int frame, Vector2 position) { Queue(frame, InputEvent::Mouse(Type::MouseMove, 0, position)); }

void ScriptedInput::Scroll(int frame, Vector2 delta) {
    InputEvent e(Type::Scroll);
    e.scroll = delta;
    Queue(frame, e);
}

void ScriptedInput::KeyDown(int frame, KeyCode key) {
    InputEvent e(Type::KeyDown);
    e.key = key;
    Queue(frame, e);
}

void ScriptedInput::KeyUp(int frame, KeyCode key) {
    InputEvent e(Type::KeyUp);
    e.key = key;
    Queue(frame, e);
}

void ScriptedInput::KeyPress(int frame, KeyCode key, int holdFrames) {
    KeyDown(frame, key);
    KeyUp(frame + std::max(0, holdFrames), key);
}

void ScriptedInput::Text(int frame, std::string text) {
    InputEvent e(Type::Text);
    e.text = std::move(text);
    Queue(frame, e);
}

} // namespace engine
