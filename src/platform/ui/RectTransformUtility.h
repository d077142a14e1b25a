#pragma once
// Conversions between screen points and rect transforms, with a camera (screen-space-camera
// and world canvases) or without one (overlay canvases, where world units are screen pixels).

#include "platform/engine/basics/Math.h"

namespace engine {

class ICanvasCamera;
class RectTransform;

class RectTransformUtility {
public:
    // The point on the rect's plane under the screen point; false when the view ray misses it.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                                   Vector3& worldPoint);
    // The same point in the rect's local space (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                                   Vector2& localPoint);
    // Padding (left, bottom, right, top) shrinks the rect; negative values grow it.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                             Vector4 padding = Vector4(0));
    // Both at once (the raycaster needs the two).
    static bool ScreenPointToLocalAndWorld(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                           Vector2& localPoint, Vector3& worldPoint);
    static bool ScreenPointToLocalAndWorld(const Matrix4x4& worldToLocal, Vector2 screenPoint, const ICanvasCamera* camera,
                                           Vector2& localPoint, Vector3& worldPoint);
    static Vector2 WorldToScreenPoint(const ICanvasCamera* camera, Vector3 worldPoint);
};

} // namespace engine
