/*
 * Finds where a screen point falls on a rect's plane by casting a ray and intersecting it in the
 * rect's local space. The matrix overload does the work, and the other conversions pass through it
 * and keep the result they need. With no camera, screen pixels are taken as world x and y. A false
 * return means there was no usable hit.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/ui/ICanvasCamera.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Clears both outputs first, since the matrix overload leaves them untouched when it fails.
bool RectTransformUtility::ScreenPointToLocalAndWorld(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                                      Vector2& localPoint, Vector3& worldPoint) {
    localPoint = Vector2(0);
    worldPoint = Vector3(0);
    if (!rect) return false;
    return ScreenPointToLocalAndWorld(rect->worldToLocalMatrix(), screenPoint, camera, localPoint, worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalAndWorld(const Matrix4x4& toLocal, Vector2 screenPoint, const ICanvasCamera* camera,
                                                      Vector2& localPoint, Vector3& worldPoint) {
    CanvasRay ray;
    if (camera) {
        ray = camera->ScreenPointToCanvasRay(screenPoint);
    } else {
        ray.origin = {screenPoint.x, screenPoint.y, 0};
        ray.direction = {0, 0, 1};
    }
    // Intersect in the rect's space (its plane is z = 0 there); an affine map keeps the ray's
    // parameter, so the same t gives the world point.
    const Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1.f));
    // The w of 0 keeps the matrix's translation out of the direction, while the origin above needs
    // it and uses 1.
    const Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0.f));
    // A ray parallel to the plane has no single hit, and the division below would blow up.
    if (std::abs(d.z) < 1e-9f) return false;
    // Solves o.z + d.z * t = 0: an origin at -10 with a direction of 2 meets the plane at t = 5.
    const float t = -o.z / d.z;
    // A camera cannot see behind itself; without one the screen is a plane through everything.
    if (camera && t < 0) return false;
    localPoint = {o.x + d.x * t, o.y + d.y * t};
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const ICanvasCamera* camera, Vector3& worldPoint) {
    Vector2 local;
    return ScreenPointToLocalAndWorld(rect, screenPoint, camera, local, worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const ICanvasCamera* camera, Vector2& localPoint) {
    Vector3 world;
    return ScreenPointToLocalAndWorld(rect, screenPoint, camera, localPoint, world);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const ICanvasCamera* camera, Vector4 padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect->rect();
    // Padding shrinks the rect in the order left, bottom, right, top, and negative values enlarge
    // it. A rect from -50 to 50 with padding.x 10 accepts x from -40 on, edges included.
    return local.x >= r.xMin() + padding.x && local.y >= r.yMin() + padding.y && local.x <= r.xMax() - padding.z &&
           local.y <= r.yMax() - padding.w;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ICanvasCamera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

} // namespace engine
