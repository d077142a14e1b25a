/*
 * Works out which canvas governs another one and fits root canvases to the screen. Scale and
 * camera come from the outermost enabled canvas, while sorting comes from the nearest one that
 * overrides it or is a root. Enabling registers the canvas with the UI server, which keeps its
 * ordered graphics; disabling removes it and empties that list.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/ICanvasCamera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiServer.h"

namespace engine {

RectTransform* EnsureRectTransform(Component* component) {
    if (auto* rt = dynamic_cast<RectTransform*>(component->transform())) return rt;
    return component->gameObject()->AddComponent<RectTransform>();
}

void Canvas::Awake() { EnsureRectTransform(this); }
void Canvas::OnEnable() { UiServer::Get().RegisterCanvas(this); }
void Canvas::OnDisable() {
    // The engine may already be gone when a canvas is disabled, and the server is reached only
    // through it.
    if (Engine::Exists()) UiServer::Get().UnregisterCanvas(this);
    _orderedGraphics.clear();
}

bool Canvas::isRootCanvas() const {
    // Disabled canvases above do not count, so enabling or disabling an ancestor can change the
    // answer.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        for (auto* c : p->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* p = transform()->parent(); p; p = p->parent())
        for (auto* c : p->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->_scaleFactor;
}

ICanvasCamera* Canvas::GetCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // Null when no camera is set or the component does not implement ICanvasCamera; PlaceRoot then
    // lays the canvas out as an overlay.
    return dynamic_cast<ICanvasCamera*>(root->worldCamera.Get());
}

const Canvas* Canvas::SortingCanvas() const {
    if (overrideSorting || isRootCanvas()) return this;
    for (Transform* p = transform()->parent(); p; p = p->parent())
        for (auto* c : p->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled() && (c->overrideSorting || c->isRootCanvas())) return c;
    return this;
}

int Canvas::SortingLayerValue() const {
    if (!Engine::Exists()) return 0;
    return UiServer::Get().SortingLayerValue(SortingCanvas()->sortingLayerName);
}

const std::vector<Graphic*>& Canvas::OrderedGraphics() const {
    // Refreshing first brings the list up to date. The result refers to the live list, which later
    // refreshes or a disable can change.
    if (Engine::Exists()) UiServer::Get().RefreshDrawOrderIfDirty();
    return _orderedGraphics;
}

void Canvas::PlaceRoot(Vector2 screen) {
    if (renderMode == RenderMode::WorldSpace || screen.x <= 0 || screen.y <= 0) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float scale = _scaleFactor;
    // The rect is measured in canvas units and scaled back up: a 1920 by 1080 screen at scale 2
    // gives a 960 by 540 rect.
    const Vector2 size = screen / scale;
    ICanvasCamera* camera = GetCamera();
    if (!camera) {
        rt->SetLayout(Vector2(0), Vector2(0), screen * 0.5f, size);
        if (rt->localScale() != Vector3(scale)) rt->SetLocalScale(Vector3(scale));
        if (rt->localRotation() != Quaternion(1, 0, 0, 0)) rt->SetLocalRotation(Quaternion(1, 0, 0, 0));
        // The layout above carries only x and y, so a depth left from camera placement is cleared
        // here.
        if (rt->localPosition().z != 0) rt->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
        return;
    }
    // In front of the camera at the plane distance, sized to cover the view exactly.
    const Vector3 center = camera->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, planeDistance});
    const Vector3 left = camera->ScreenToWorldPoint({0, screen.y * 0.5f, planeDistance});
    const Vector3 right = camera->ScreenToWorldPoint({screen.x, screen.y * 0.5f, planeDistance});
    // World width of the view at the plane distance per canvas unit: a view 19.2 units wide over a
    // 960 unit canvas gives 0.02.
    const float worldScale = glm::length(right - left) / size.x;
    rt->SetLayout(Vector2(0), Vector2(0), {center.x, center.y}, size);
    if (rt->localPosition() != center) rt->SetLocalPosition(center);
    if (rt->localRotation() != camera->CameraRotation()) rt->SetLocalRotation(camera->CameraRotation());
    if (rt->localScale() != Vector3(worldScale)) rt->SetLocalScale(Vector3(worldScale));
}

void Canvas::ForceUpdateCanvases() {
    if (Engine::Exists()) UiServer::Get().UpdateCanvases();
}

} // namespace engine
