#pragma once
// What the UI needs of a camera: screen-space-camera and world canvases, raycasts and
// screen-to-rect conversions go through this. The render layer's camera implements it.

#include "platform/engine/basics/Math.h"

namespace engine {

struct CanvasRay {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class ICanvasCamera {
public:
    virtual ~ICanvasCamera() = default;
    // Screen pixels from the lower-left corner; z is the distance in front of the camera.
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
    virtual CanvasRay ScreenPointToCanvasRay(Vector2 screen) const = 0;
    virtual Quaternion CameraRotation() const = 0;
    // Cameras with a higher depth draw later; their canvases are hit first.
    virtual float CameraDepth() const { return 0; }
};

} // namespace engine
