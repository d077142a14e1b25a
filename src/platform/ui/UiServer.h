#pragma once
// The UI's engine server: the screen size, the enabled canvases, the queue of layouts waiting
// to be rebuilt and the draw order of graphics. Each frame it runs the event system before
// Update and places canvases and rebuilds layouts after LateUpdate.

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class BaseRaycaster;
class IPointerSource;
class RectTransform;

class UiServer : public EngineServer {
public:
    UiServer();
    ~UiServer() override;
    // The server of the running engine (created on first use).
    static UiServer& Get();

    // Screen pixels; the window or the headless driver sets it.
    Vector2 screenSize{1080, 1920};
    float screenDpi = 96;
    // The part of the screen clear of notches and rounded corners, in pixels; empty means the
    // whole screen.
    Rect safeArea{};
    Rect SafeArea() const { return (safeArea.width > 0 && safeArea.height > 0) ? safeArea : Rect{0, 0, screenSize.x, screenSize.y}; }
    // The default source of pointers for input modules that have none of their own.
    IPointerSource* pointerSource = nullptr;
    // Sorting layers in draw order; canvases name one of them.
    std::vector<std::string> sortingLayers{"Default"};
    int SortingLayerValue(const std::string& name) const;

    // Places root canvases, rebuilds pending layouts and refreshes the draw order.
    void UpdateCanvases();

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return _canvases; }
    void RegisterRaycaster(BaseRaycaster* raycaster);
    void UnregisterRaycaster(BaseRaycaster* raycaster);
    const std::vector<BaseRaycaster*>& Raycasters() const { return _raycasters; }

    // Something moved in a canvas hierarchy: the draw order is refreshed before the next use.
    void MarkDrawOrderDirty() { _drawOrderDirty = true; }
    void RefreshDrawOrderIfDirty();

    // Layout queue (LayoutRebuilder is the public face).
    void QueueLayoutRoot(RectTransform* root);
    void RebuildPendingLayouts();
    bool IsRebuildingLayout() const { return _rebuilding; }
    void SetRebuildingLayout(bool value) { _rebuilding = value; }

private:
    void RefreshDrawOrder();
    static void WalkDrawOrder(GameObject* go, Canvas* current, int& depth);
    std::vector<Canvas*> _canvases;
    std::vector<BaseRaycaster*> _raycasters;
    std::vector<Ref<RectTransform>> _layoutQueue;
    std::unordered_set<int> _queuedIds;
    bool _drawOrderDirty = true;
    bool _rebuilding = false;
    Engine::SystemId _eventSystemId = 0;
    Engine::SystemId _canvasSystemId = 0;
};

} // namespace engine
