#pragma once
// Where a draggable element is sent by code, how fast, how close counts as arrived, and whether
// it can be pressed on the way.

#include "platform/engine/basics/Math.h"

namespace qv {

struct ClickableGameElementMoveInfo {
    engine::Vector3 Position{0};
    float Acceleration = 0.f;
    bool ShouldTrackClick = true;
    float Accuracy = 0.f;
};

} // namespace qv
