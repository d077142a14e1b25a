#pragma once
// What a driver reports to the input server: raw device changes in the order they came.

#include <string>

#include "platform/engine/basics/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Scroll, FingerDown, FingerMove, FingerUp, FingerCancel, Text,
                      FocusLost }; // FocusLost lets go of everything held, so nothing sticks
    Type type = Type::MouseMove;
    KeyCode key = KeyCode::None;
    int button = 0;   // mouse button 0 left, 1 right, 2 middle
    int finger = 0;   // finger id
    Vector2 position{0};
    bool hasPosition = true; // a release without one ends where the finger or mouse is
    Vector2 scroll{0};
    std::string text;

    InputEvent() = default;
    explicit InputEvent(Type t) : type(t) {}
    static InputEvent Finger(Type t, int finger, Vector2 position) {
        InputEvent e(t);
        e.finger = finger;
        e.position = position;
        return e;
    }
    static InputEvent Mouse(Type t, int button, Vector2 position) {
        InputEvent e(t);
        e.button = button;
        e.position = position;
        return e;
    }
};

class InputServer;

// A source of input events, asked once per frame before the game reads input.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual const char* Name() const = 0;
    // Starts reading the device; false with `error` saying why.
    virtual bool Init(InputServer& server, std::string& error) { return true; }
    // Stops reading it. Safe to call twice.
    virtual void Finish() {}
    virtual void Poll(InputServer& server) = 0;
};

} // namespace engine
