#pragma once
// The toolkit's content-size fitter with a separate source rectangle to measure, a padding in
// layout units or as a fraction of the screen, and the screen-component timing (it re-fits on
// each show of its screen, after the screen's other parts).

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/layout/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/IScreenComponent.h"

namespace engine {
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CustomContentSizeFitter : public engine::UIBehaviour, public engine::ILayoutSelfController, public IScreenComponent {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    enum class PaddingType { Fixed = 0, ScreenSize = 1 };

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);
    float HorizontalPadding() const { return _horizontalPadding; }
    void SetHorizontalPadding(float padding) { _horizontalPadding = padding; }
    float VerticalPadding() const { return _verticalPadding; }
    void SetVerticalPadding(float padding) { _verticalPadding = padding; }
    void SetPaddingTypes(PaddingType horizontal, PaddingType vertical) {
        _horizontalPaddingType = horizontal;
        _verticalPaddingType = vertical;
    }
    void SetSourceRect(engine::RectTransform* source);

    // Force: lay out the source and the own rectangle at once, even while inactive.
    void SetDirty(bool shouldForceRebuild);
    // Vertical fit, then horizontal fit, now.
    void Refresh();

    float Order() const override { return 100; }
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    static const engine::TypeRegistration reflection;
    void HandleAxis(int axis);
    engine::RectTransform* Source() const;
    engine::RectTransform* CurrentRect();
    void ReleaseDriven();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
    engine::Ref<engine::RectTransform> _sourceRect;
    PaddingType _horizontalPaddingType = PaddingType::Fixed;
    PaddingType _verticalPaddingType = PaddingType::Fixed;
    float _horizontalPadding = 0;
    float _verticalPadding = 0;
    engine::Ref<engine::RectTransform> _currentRect;
    engine::Vector2 _screenSize{0};
    // Axes whose size this fitter drives (bit 0 width, bit 1 height).
    int _driven = 0;
    bool _inLayout = false;
};

} // namespace qv
