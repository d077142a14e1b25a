#pragma once
// What the game reads of the player's input this frame: keys, mouse, touches and axes.
// A thin facade over the input server of the running engine; with no engine every read
// is neutral (nothing held, no touches).

#include <string>

#include "platform/engine/basics/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed this frame.
    static std::string inputString();

    // Buttons: 0 left (or the first finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom left, z = 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();

    static int touchCount();
    // The touch at `index` (0 .. touchCount - 1); out of range logs an error and gives an
    // empty Canceled touch.
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool enabled);

    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows).
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static void ResetInputAxes();
};

} // namespace engine
