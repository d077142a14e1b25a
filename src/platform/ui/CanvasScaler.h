#pragma once
// Sets the scale of a root screen-space canvas: a constant factor, or scaled with the screen
// against a reference resolution, matching its width, its height or a blend of the two.

#include "platform/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height; between blends them logarithmically.
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;
    float physicalUnitsPerInch = 96; // for ConstantPhysicalSize: the dpi the layout was made at

    // The factor for a screen of this size.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Applies the factor to the canvas on this object (called by the UI server every frame).
    void Handle();

    void Awake() override;
};

} // namespace engine
