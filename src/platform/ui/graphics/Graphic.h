#pragma once
// Base of everything a canvas draws: a colour, whether it takes pointer hits (and how much of
// its rect), its draw order in its canvas, and colour cross-fades used by widget transitions.

#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/graphics/UiMesh.h"

namespace engine {

class Canvas;
class Texture2D;
class ICanvasCamera;

class Graphic : public UIBehaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Left, bottom, right, top: positive values shrink the hit area, negative ones grow it.
    Vector4 raycastPadding{0};
    std::string material;

    // The nearest enabled canvas above (or on) the object.
    Canvas* canvas() const;
    // Draw order within the root canvas; -1 while not drawn.
    int depth() const { return _depth; }
    // Whether a hit at the point may land here: custom filters, masks and canvas groups above
    // get a say, up to the nearest canvas that overrides sorting.
    virtual bool Raycast(Vector2 screenPoint, const ICanvasCamera* eventCamera) const;

    // The transition colour, multiplied with `color` when drawn; fades over `duration`.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color tintColor() const { return _tint; }
    // What would be drawn: colour, tint and the alpha of canvas groups above.
    Color EffectiveColor() const;
    // The product of the alphas of the canvas groups above (and on) the object.
    float GroupAlpha() const { return _groups.EffectiveAlpha(gameObject()); }

    // The triangles to draw in local space, coloured with `color` (the drawing pass applies
    // the tint and canvas-group alpha). A plain graphic fills its rect.
    virtual void PopulateMesh(UiMesh& mesh) const;
    // The texture the mesh samples (none: white) and whether its alpha is coverage only.
    virtual const Texture2D* mainTexture() const { return nullptr; }
    virtual bool mainTextureIsAlphaOnly() const { return false; }

    // Call after changing fields that affect size so layouts around it are rebuilt.
    void SetLayoutDirty();
    virtual void SetAllDirty() { SetLayoutDirty(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTransformParentChanged() override;

private:
    friend class UiServer;
    int _depth = -1;
    Canvas* _drawCanvas = nullptr;
    Color _tint = Color::White();
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeDuration = 0;
    float _fadeElapsed = 0;
    bool _fadeUnscaled = true;
    bool _fading = false;
    mutable CanvasGroupChain _groups;
};

} // namespace engine
