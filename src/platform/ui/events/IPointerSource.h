#pragma once
// Where the event system's input module reads pointers and typed text from. The input server
// implements it for the window and touch screens; tests drive the UI with a scripted one.

#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// Keys the UI's text fields react to.
enum class UiKey { Backspace, Delete, Return, Escape, Left, Right, Home, End };

struct PointerState {
    int pointerId = -1;       // mouse buttons are -1, -2, -3 (left, right, middle); touches 0 and up
    bool isTouch = false;
    PointerButton button = PointerButton::Left;
    Vector2 position{0};      // screen pixels from the lower-left corner
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    Vector2 scrollDelta{0};
};

class IPointerSource {
public:
    virtual ~IPointerSource() = default;
    // Every pointer that exists this frame: the mouse (one entry per button) and each touch.
    virtual std::vector<PointerState> Pointers() const = 0;
    // Text typed this frame (UTF-8) and keys pressed this frame, for focused input fields.
    virtual std::string TextInput() const { return {}; }
    virtual bool KeyPressed(UiKey key) const { return false; }
};

} // namespace engine
