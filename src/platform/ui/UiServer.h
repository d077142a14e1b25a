#pragma once
// The UI's engine server: the screen size, the enabled canvases, the queue of layouts waiting
// to be rebuilt and the draw order of graphics. Each frame it runs the event system before
// Update and places canvases and rebuilds layouts after LateUpdate.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class Canvas;
class DisplayServer;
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

    // The display server's screen, in pixels (a plain read: layout asks often).
    static Vector2 ScreenSize();
    static float ScreenDpi();
    // The part of the screen clear of notches and rounded corners, in pixels.
    static Rect SafeArea();
    // The default source of pointers for input modules that have none of their own (the
    // application sets the input server here).
    IPointerSource* pointerSource = nullptr;
    // Draw-order position of a canvas's sorting layer, from the project's one layer table
    // (SortingLayer, filled from build.json); unknown names sit with "Default".
    int SortingLayerValue(const std::string& name) const;

    // Places root canvases, rebuilds pending layouts and refreshes the draw order.
    void UpdateCanvases();
    // The screen changed size: canvases are placed and laid out again now, not a frame late.
    void OnScreenResized();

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
    std::uint64_t _displaySerial = 0; // the display subscribed to (DisplayServer::Live)
    SubscriptionToken _resizeToken{};
};

} // namespace engine
