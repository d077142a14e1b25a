#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/ui/ICanvasCamera.h"
#include "platform/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const ICanvasCamera* camera, Vector3& worldPoint) {
    worldPoint = Vector3(0);
    if (!rect) return false;
    CanvasRay ray;
    if (camera) {
        ray = camera->ScreenPointToRay(screenPoint);
    } else {
        ray.origin = {screenPoint.x, screenPoint.y, 0};
        ray.direction = {0, 0, 1};
    }
    const Vector3 normal = rect->rotation() * Vector3(0, 0, -1);
    const float denom = glm::dot(ray.direction, normal);
    if (std::abs(denom) < 1e-6f) return false;
    const float t = glm::dot(rect->position() - ray.origin, normal) / denom;
    // A camera cannot see behind itself; without one the screen is a plane through everything.
    if (camera && t < 0) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const ICanvasCamera* camera, Vector2& localPoint) {
    localPoint = Vector2(0);
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const ICanvasCamera* camera, Vector4 padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect->rect();
    return local.x >= r.xMin() + padding.x && local.y >= r.yMin() + padding.y && local.x <= r.xMax() - padding.z &&
           local.y <= r.yMax() - padding.w;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ICanvasCamera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

} // namespace engine
