#pragma once
// The root of a piece of UI: where it is drawn (over the screen, in front of a camera or in
// the world), its scale and its place in the draw and hit order. Nested canvases sort with
// their root unless they override sorting.

#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class ICanvasCamera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    // A component implementing ICanvasCamera (the render layer's camera).
    Ref<Component> worldCamera;
    float planeDistance = 100;
    float referencePixelsPerUnit = 100;
    bool pixelPerfect = false;

    // Canvas units to screen pixels; nested canvases use their root's.
    float scaleFactor() const;
    void SetScaleFactor(float value) { _scaleFactor = value > 0 ? value : 1.f; }
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera for raycasts and conversions; none for overlay canvases (or a camera canvas
    // without a camera, which then behaves as an overlay).
    ICanvasCamera* GetCamera() const;
    bool IsOverlay() const { return GetCamera() == nullptr; }
    // The canvas whose sorting applies to this one (itself when root or overriding).
    const Canvas* SortingCanvas() const;
    int EffectiveSortingOrder() const { return SortingCanvas()->sortingOrder; }
    int SortingLayerValue() const;
    // Graphics of this canvas in draw order (refreshed by the UI server).
    const std::vector<Graphic*>& OrderedGraphics() const;

    // Places a root screen-space canvas over the screen.
    void PlaceRoot(Vector2 screenSize);
    // Places every root canvas and rebuilds pending layouts now.
    static void ForceUpdateCanvases();
    // The canvas item the render driver knows this canvas's batches by.
    RenderHandle handle() const { return _handle.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiServer;
    float _scaleFactor = 1;
    std::vector<Graphic*> _orderedGraphics;
    RenderResourceId _handle{RenderResourceKind::CanvasItem, this};
};

// Gives the component a rect transform if it still has a plain one.
RectTransform* EnsureRectTransform(Component* component);

} // namespace engine
