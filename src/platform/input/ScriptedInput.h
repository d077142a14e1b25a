#pragma once
// An input driver that replays a script: presses, drags and releases of fingers, mouse
// buttons and keys, each queued for a frame (Time::frameCount during that frame). Tests
// and the autoplayer write the script; an event queued for a frame already past is
// delivered at the next frame.

#include <map>

#include "platform/input/InputEvent.h"

namespace engine {

class ScriptedInput : public InputDriver {
public:
    const char* Name() const override { return "Scripted"; }
    void Poll(InputServer& server) override;

    // Fingers (positions in screen pixels, origin bottom left).
    void Press(int frame, Vector2 position, int finger = 0);
    void Move(int frame, Vector2 position, int finger = 0);
    // A move on every frame from fromFrame to toFrame, evenly from `from` to `to`.
    void Drag(int fromFrame, int toFrame, Vector2 from, Vector2 to, int finger = 0);
    // Lifts the finger where it is.
    void Release(int frame, int finger = 0);
    void Release(int frame, Vector2 position, int finger);
    void Cancel(int frame, int finger = 0);
    // A press and a release `holdFrames` later at the same place.
    void Tap(int frame, Vector2 position, int holdFrames = 1, int finger = 0);

    // Mouse.
    void MouseDown(int frame, int button, Vector2 position);
    void MouseUp(int frame, int button, Vector2 position);
    void MouseMove(int frame, Vector2 position);
    void Scroll(int frame, Vector2 delta);

    // Keyboard.
    void KeyDown(int frame, KeyCode key);
    void KeyUp(int frame, KeyCode key);
    // Down at `frame`, up `holdFrames` later.
    void KeyPress(int frame, KeyCode key, int holdFrames = 1);
    void Text(int frame, std::string text);

    void Queue(int frame, InputEvent event);
    void Clear() { _events.clear(); }
    int PendingCount() const { return int(_events.size()); }

private:
    std::multimap<int, InputEvent> _events; // equal frames keep the order they were queued in
};

} // namespace engine
