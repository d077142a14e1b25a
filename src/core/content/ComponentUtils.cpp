/*
 * Searches transform trees, tidies object names, and places or measures interface elements. The
 * GetScreenAnchoredPosition overloads pass their input on to the one that takes a transform, a
 * position and a pivot, which measures against a canvas. GetScreenPosition goes through a camera
 * instead. A missing object leads to a null, an empty string, a zero vector or no change, and the
 * position queries also log an error, so a zero result can be a failure.
 */
#include "core/content/ComponentUtils.h"

#include <cmath>
#include <deque>

#include "core/scene/ScreenUtils.h"
#include "core/state/GameContainer.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiServer.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

const std::string& NameOf(const engine::Transform* transform) {
    return transform->gameObject()->GetName();
}

// Depth-first: a transform is tested before its children, and one child's subtree is finished
// before the next child. The starting transform is tested even when inactive, but an inactive
// child is passed over with everything below it.
engine::Transform* FindContaining(engine::Transform* transform, std::string_view subString) {
    if (NameOf(transform).find(subString) != std::string::npos) return transform;
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::Transform* child = transform->GetChild(i);
        if (!child || !child->gameObject()->activeInHierarchy()) continue;
        if (engine::Transform* found = FindContaining(child, subString)) return found;
    }
    return nullptr;
}

} // namespace

// Breadth-first, so the match nearest to the parent wins, and on the same level the earlier one.
// The parent itself is tested too, inactive children are included, and the name must match in
// full.
engine::Transform* ComponentUtils::FindDeepChild(engine::Transform* parent, std::string_view aName) {
    if (!parent) return nullptr;
    std::deque<engine::Transform*> queue{parent};
    while (!queue.empty()) {
        engine::Transform* current = queue.front();
        queue.pop_front();
        if (NameOf(current) == aName) return current;
        for (int i = 0; i < current->childCount(); ++i)
            if (engine::Transform* child = current->GetChild(i)) queue.push_back(child);
    }
    return nullptr;
}

engine::Transform* ComponentUtils::FindChildRecursively(engine::Transform* transform,
                                                        std::string_view subString) {
    return transform ? FindContaining(transform, subString) : nullptr;
}

std::string ComponentUtils::OriginalName(const engine::GameObject* gameObject) {
    if (!gameObject) return {};
    constexpr std::string_view clone = "(Clone)";
    std::string name = gameObject->GetName();
    // The search resumes where the mark was cut out, since the rest of the name has moved up to
    // that place: Crate(Clone)(Clone) becomes Crate.
    for (std::size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    constexpr const char* whiteSpace = " \t\n\r\f\v";
    const std::size_t first = name.find_first_not_of(whiteSpace);
    // Only white space is left, or nothing, as with a name made up of the clone mark alone.
    if (first == std::string::npos) return {};
    const std::size_t last = name.find_last_not_of(whiteSpace);
    return name.substr(first, last - first + 1);
}

void ComponentUtils::SetComponentIndex(engine::Component*, int) {}

void ComponentUtils::Rebuild(engine::RectTransform* rect) {
    if (!rect) return;
    engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ComponentUtils::ApplyRect(engine::RectTransform* rectTransform, engine::Rect rect) {
    if (!rectTransform) return;
    rectTransform->SetSizeDelta({rect.width, rect.height});
    // The position is the rect's centre, which suits a pivot in the middle: x 10, y 20, width 100
    // and height 40 give (60, 40).
    rectTransform->SetAnchoredPosition({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
}

void ComponentUtils::ApplyAnchoredRect(engine::RectTransform* rectTransform, engine::Rect rect,
                                       bool isAnchored) {
    if (!rectTransform) return;
    const engine::Vector2 screen = ScreenUtils::ScreenSizeFloat();
    // Before the window reports a size the anchors would divide by zero; leave them as they are.
    if (screen.x <= 0 || screen.y <= 0) {
        engine::Log::Error(
            "ComponentUtils: ApplyAnchoredRect needs a screen size, the anchors are left unchanged");
        return;
    }
    float x = rect.x, y = rect.y;
    if (isAnchored) {
        // Anchored input counts from the middle of the screen: on a width of 1920, x = -100
        // becomes 860. A coordinate of about zero is not shifted and stays at the screen's edge.
        if (!engine::math::Approximately(x, 0)) x += screen.x * 0.5f;
        if (!engine::math::Approximately(y, 0)) y += screen.y * 0.5f;
    }
    // Anchors are fractions of the screen. On 1920 by 1080, an unshifted rect at (96, 108) sized
    // 192 by 108 gets anchors (0.05, 0.1) and (0.15, 0.2).
    rectTransform->SetAnchors({x / screen.x, y / screen.y},
                              {(x + rect.width) / screen.x, (y + rect.height) / screen.y});
}

void ComponentUtils::RotateDirection(engine::RectTransform* rectTransform, engine::Vector2 startPos,
                                     engine::Vector2 endPos) {
    if (!rectTransform) return;
    const engine::Vector2 direction = endPos - startPos;
    float angle = 0;
    // The angle is measured from straight up, counterclockwise: up gives 0, right gives -90 and
    // left gives 90. Equal start and end points have no direction and keep the angle at 0.
    if (direction.x != 0 || direction.y != 0)
        angle = engine::math::Rad2Deg * std::atan2(-direction.x, direction.y);
    rectTransform->SetLocalEulerAngles({0, 0, angle});
}

engine::Vector2 ComponentUtils::GetScreenAnchoredPosition(engine::Transform* transform, float pivotX, float pivotY) {
    // The cast selects the RectTransform overload, which logs the error and returns zero.
    if (!transform) return GetScreenAnchoredPosition(static_cast<engine::RectTransform*>(nullptr), pivotX, pivotY);
    // Measured from the element itself when it is a rect transform, else from the canvas at the
    // transform's position.
    auto* rect = dynamic_cast<engine::RectTransform*>(transform);
    return GetScreenAnchoredPosition(rect, transform->position(), pivotX, pivotY);
}

engine::Vector2 ComponentUtils::GetScreenAnchoredPosition(engine::RectTransform* elementRect, float pivotX, float pivotY) {
    if (!elementRect) {
        engine::Log::Error("ComponentUtils: GetScreenAnchoredPosition has no element to measure");
        return engine::Vector2(0);
    }
    return GetScreenAnchoredPosition(elementRect, elementRect->position(), pivotX, pivotY);
}

engine::Vector2 ComponentUtils::GetScreenAnchoredPosition(engine::Vector2 position, float pivotX, float pivotY) {
    return GetScreenAnchoredPosition(nullptr, engine::Vector3(position.x, position.y, 0), pivotX, pivotY);
}

engine::Vector2 ComponentUtils::GetScreenAnchoredPosition(engine::Vector3 position, float pivotX, float pivotY) {
    return GetScreenAnchoredPosition(nullptr, position, pivotX, pivotY);
}

engine::Vector2 ComponentUtils::GetScreenAnchoredPosition(engine::Transform* transform, engine::Vector3 position,
                                                          float pivotX, float pivotY) {
    engine::Transform* canvas = nullptr;
    if (engine::Application::isPlaying()) {
        // HasInstance is asked first, so Instance is called only when a manager exists.
        canvas = ScreensManager::HasInstance() && ScreensManager::Instance() ? ScreensManager::Instance()->MainCanvasRect() : nullptr;
        // A call with a position alone is measured in the canvas's own space. Outside play there
        // is no such fallback, so that call ends in the error below.
        if (!transform) transform = canvas;
    } else if (transform) {
        if (auto* found = transform->gameObject()->GetComponentInParent<engine::Canvas>(true)) canvas = found->transform();
    }
    if (!canvas || !transform) {
        engine::Log::Error("ComponentUtils: GetScreenAnchoredPosition has no canvas to measure against");
        return engine::Vector2(0);
    }
    // The offset from the position to the canvas, turned into the transform's local space so that
    // its rotation and scale are accounted for.
    const engine::Vector3 v = transform->InverseTransformVector(canvas->position() - position);
    const engine::Vector2 size = ScreenUtils::CanvasSize();
    // The pivot picks a point of the canvas relative to its middle, and the element's own offset
    // is added by subtracting v. With a canvas of 1000 by 500, pivot (1, 0.5) and v = (-100, 0),
    // the result is (600, 0).
    return {(pivotX - 0.5f) * size.x - v.x, (pivotY - 0.5f) * size.y - v.y};
}

engine::Vector2 ComponentUtils::GetScreenPosition(engine::Vector3 position) {
    GameContainer* container = GameContainer::Instance();
    // Without a container the camera is null, and the overload below reports it and returns zero.
    return GetScreenPosition(position, container ? container->MainCamera() : nullptr);
}

engine::Vector2 ComponentUtils::GetScreenPosition(engine::Vector3 position, const engine::Camera* camera) {
    ScreensManager* manager = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
    engine::RectTransform* canvas = manager ? manager->MainCanvasRect() : nullptr;
    if (!camera || !canvas) {
        engine::Log::Error("ComponentUtils: GetScreenPosition needs a camera and the screens manager's canvas");
        return engine::Vector2(0);
    }
    const engine::Vector3 viewport = camera->WorldToViewportPoint(position);
    const engine::Rect r = canvas->rect();
    // Viewport fractions are scaled by the canvas size, so 0.5 on a width of 800 gives 400. The
    // result counts from the viewport's origin, not from the canvas's middle, and the depth is
    // dropped.
    return {viewport.x * r.width, viewport.y * r.height};
}

} // namespace qv
