#pragma once
// One finger on the screen, as the game reads it for the current frame. Positions are
// screen pixels with the origin at the bottom left.

#include "platform/engine/basics/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    Vector2 rawPosition{0}; // where the finger first touched
    Vector2 deltaPosition{0}; // movement since the previous frame
    float deltaTime = 0;    // seconds since the touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
