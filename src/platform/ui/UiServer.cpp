/*
 * Drives the UI once before Update, for events, and once after LateUpdate, for what is drawn. Both
 * passes go through UpdateCanvases, which scales and places root canvases, then rebuilds queued
 * layouts, then renumbers the graphics if the hierarchy changed. Canvases and raycasters register
 * themselves as raw pointers and must unregister before they go away. Layout requests collect in a
 * queue without duplicates until the next pass.
 */
#include "platform/ui/UiServer.h"

#include <algorithm>

#include "platform/display/DisplayServer.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/renderers/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

UiServer::UiServer() {
    Engine& engine = Engine::Get();
    _eventSystemId = engine.AddSystem(LoopPhase::PreUpdate, "ui.events", [this] {
        // Canvases are brought up to date first, so that pointer hits are tested against current
        // rects and draw order.
        UpdateCanvases();
        if (EventSystem* es = EventSystem::current(); es && es->isActiveAndEnabled()) es->Process();
    });
    _canvasSystemId = engine.AddSystem(LoopPhase::PostLate, "ui.canvases", [this] { UpdateCanvases(); });
    if (DisplayServer::Exists()) {
        DisplayServer& display = DisplayServer::Get();
        // The serial lets the destructor find out whether this same display is still alive before
        // it unsubscribes.
        _displaySerial = display.Serial();
        _resizeToken = display.resized.Subscribe([this](int, int) { OnScreenResized(); });
    }
}

UiServer::~UiServer() {
    // The display server outlives this one when both were built together; one built on its
    // own (a test's) may already be gone.
    if (DisplayServer* display = DisplayServer::Live(_displaySerial)) display->resized.Unsubscribe(_resizeToken);
    // The systems capture this server, so they must not stay in an engine that outlives it.
    if (Engine::Exists()) {
        Engine::Get().RemoveSystem(_eventSystemId);
        Engine::Get().RemoveSystem(_canvasSystemId);
    }
}

UiServer& UiServer::Get() { return Engine::Get().Server<UiServer>(); }

Vector2 UiServer::ScreenSize() {
    const ScreenData& s = DisplayServer::Get().screen;
    return {float(s.width), float(s.height)};
}

float UiServer::ScreenDpi() { return DisplayServer::Get().screen.dpi; }

Rect UiServer::SafeArea() { return Screen::safeArea(); }

void UiServer::OnScreenResized() {
    for (Canvas* canvas : _canvases)
        if (canvas->IsAlive() && canvas->isRootCanvas())
            if (RectTransform* rt = canvas->rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
    // The marks above only queue the roots; this call places the canvases at the new size and runs
    // the queue.
    UpdateCanvases();
}

int UiServer::SortingLayerValue(const std::string& name) const {
    return SortingLayer::GetLayerValueFromID(SortingLayer::NameToID(name));
}

void UiServer::UpdateCanvases() {
    // Works on a copy, because scaling or placing a canvas may run code that registers or
    // unregisters one and would invalidate the iteration.
    const std::vector<Canvas*> canvases = _canvases;
    for (Canvas* canvas : canvases) {
        if (!canvas->IsAlive() || !canvas->isRootCanvas()) continue;
        // The scaler runs before PlaceRoot, so the root is placed with this pass's scale.
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
        canvas->PlaceRoot(ScreenSize());
    }
    RebuildPendingLayouts();
    RefreshDrawOrderIfDirty();
}

void UiServer::RegisterCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
    _drawOrderDirty = true;
}
void UiServer::UnregisterCanvas(Canvas* canvas) {
    std::erase(_canvases, canvas);
    _drawOrderDirty = true;
}
void UiServer::RegisterRaycaster(BaseRaycaster* raycaster) {
    if (std::find(_raycasters.begin(), _raycasters.end(), raycaster) == _raycasters.end()) _raycasters.push_back(raycaster);
}
void UiServer::UnregisterRaycaster(BaseRaycaster* raycaster) { std::erase(_raycasters, raycaster); }

void UiServer::RefreshDrawOrderIfDirty() {
    if (_drawOrderDirty) RefreshDrawOrder();
}

// Graphics draw in hierarchy order; each belongs to the nearest enabled canvas above it. A
// disabled canvas hides its whole subtree.
void UiServer::WalkDrawOrder(GameObject* go, Canvas* current, int& depth) {
    if (!go->activeSelf()) return;
    // Registering twice keeps one entry, but marks the draw order dirty either way.
    if (auto* canvas = go->GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        // Entering a canvas starts its list afresh; graphics below go to it until another enabled
        // canvas is met deeper down.
        if (canvas != current) {
            current = canvas;
            canvas->_orderedGraphics.clear();
        }
    }
    for (auto& c : go->AllComponents())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
            // The counter is shared by the whole walk: a panel graphic with two child graphics
            // gets 0, 1 and 2, and a nested canvas continues at 3 although its graphics go into
            // its own list.
            g->_depth = depth++;
            g->_drawCanvas = current;
            current->_orderedGraphics.push_back(g);
        }
    for (int i = 0; i < go->ChildCount(); ++i) WalkDrawOrder(go->Child(i), current, depth);
}

void UiServer::RefreshDrawOrder() {
    // Cleared before the walk, so a mark made during it would still cause another refresh.
    _drawOrderDirty = false;
    for (Canvas* canvas : _canvases) canvas->_orderedGraphics.clear();
    int depth = 0;
    // Walks start at root canvases only; nested ones are reached through their parents, which
    // keeps them in hierarchy order.
    for (Canvas* canvas : _canvases)
        if (canvas->IsAlive() && canvas->isRootCanvas() && canvas->gameObject()->activeInHierarchy())
            WalkDrawOrder(canvas->gameObject(), nullptr, depth);
}

void UiServer::QueueLayoutRoot(RectTransform* root) {
    // Requests made while a rebuild is flagged are dropped, not postponed.
    if (!root || _rebuilding) return;
    if (_queuedIds.insert(root->GetInstanceID()).second) _layoutQueue.emplace_back(root);
}

void UiServer::RebuildPendingLayouts() {
    if (_layoutQueue.empty()) return;
    std::vector<Ref<RectTransform>> queue;
    // Taking the queue and clearing the ids together lets a rect be queued again for the next pass
    // while this one runs.
    queue.swap(_layoutQueue);
    _queuedIds.clear();
    auto depthOf = [](RectTransform* rt) {
        int d = 0;
        for (Transform* p = rt->parent(); p; p = p->parent()) ++d;
        return d;
    };
    std::vector<std::pair<int, RectTransform*>> roots;
    // A rect destroyed since it was queued gives null; an inactive one is skipped and its request
    // is gone, so it has to be queued again once active.
    for (auto& ref : queue)
        if (RectTransform* rt = ref.Get(); rt && rt->gameObject()->activeInHierarchy()) roots.emplace_back(depthOf(rt), rt);
    // Parents go before children, since a parent's layout may resize them: depths 2, 0, 1 run as
    // 0, 1, 2. Equal depths keep the order of their requests.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, rt] : roots) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

} // namespace engine
