#pragma once
// Keeps its rect at a width-to-height ratio: one side follows the other, or the rect fits
// inside (or covers) its parent.

#include "platform/ui/layout/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode { None = 0, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    // Applies the ratio now (also done whenever the rect or its parent changes).
    void UpdateRect();
    void SetDirty() { UpdateRect(); }
    void Awake() override;
    void OnEnable() override { UpdateRect(); }
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    void OnTransformParentChanged() override { UpdateRect(); }

private:
    bool _updating = false;
};

} // namespace engine
