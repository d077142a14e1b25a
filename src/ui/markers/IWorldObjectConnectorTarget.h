#pragma once
// A thing of the 3D world that a screen marker follows.

#include "platform/engine/basics/Math.h"

namespace qv {

class IWorldObjectConnectorTarget {
public:
    virtual ~IWorldObjectConnectorTarget() = default;
    virtual engine::Vector3 WorldObjectPosition() const = 0;
};

} // namespace qv
