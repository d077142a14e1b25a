/*
 * Sets a rectangle's width and height from the minimum or preferred size of a source rectangle, by
 * default itself, plus padding. Work arrives by two routes: layout passes call SetLayoutHorizontal
 * and SetLayoutVertical, while SetDirty either marks the rectangle for a later rebuild or, when
 * forced, rebuilds and fits it at once. Both routes end in HandleAxis, which does the measuring
 * and sizing for one axis.
 */
#include "ui/layout/CustomContentSizeFitter.h"

#include "core/scene/ScreenUtils.h"
#include "core/singletons/DelayManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace qv {

void CustomContentSizeFitter::Awake() {
    engine::EnsureRectTransform(this);
    CurrentRect();
}

engine::RectTransform* CustomContentSizeFitter::CurrentRect() {
    if (!_currentRect) _currentRect = rectTransform();
    return _currentRect.Get();
}

// Being const, this cannot fill the cached own rectangle, so callers run CurrentRect first;
// otherwise the fallback could be null.
engine::RectTransform* CustomContentSizeFitter::Source() const {
    if (_sourceRect) return _sourceRect.Get();
    return _currentRect.Get();
}

void CustomContentSizeFitter::SetSourceRect(engine::RectTransform* source) {
    _sourceRect = source;
    SetDirty(false);
}

void CustomContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == _horizontalFit) return;
    _horizontalFit = mode;
    SetDirty(false);
}

void CustomContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == _verticalFit) return;
    _verticalFit = mode;
    SetDirty(false);
}

void CustomContentSizeFitter::OnEnable() {
    // Screen-relative padding works from this copy, so a new screen size is taken up at the next
    // enable.
    _screenSize = ScreenUtils::ScreenSizeFloat();
    SetDirty(true);
    engine::Ref<CustomContentSizeFitter> self(this);
    // Fits a second time just before late update, to take in content that changed after the
    // enable. The reference is tested inside the call because the fitter may be gone by then.
    DelayManager::Instance()->ExecuteBeforeLateUpdate([self]() {
        if (self) self->SetDirty(true);
    });
}

void CustomContentSizeFitter::OnDisable() {
    ReleaseDriven();
    if (engine::RectTransform* rt = CurrentRect()) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void CustomContentSizeFitter::OnRectTransformDimensionsChange() {
    // Sizing the rectangle in HandleAxis can raise this callback; the flag keeps the fitter's own
    // change from marking the layout dirty again.
    if (!_inLayout) SetDirty(false);
}

void CustomContentSizeFitter::SetDirty(bool shouldForceRebuild) {
    // An inactive fitter drops a plain request, while a forced one still rebuilds the rectangles
    // below. HandleAxis makes its own active check, so the fit itself waits until the fitter is
    // active.
    if (!isActiveAndEnabled() && !shouldForceRebuild) return;
    engine::RectTransform* own = CurrentRect();
    if (!own) return;
    if (shouldForceRebuild) {
        // The source is laid out first so that its sizes are current when the own rectangle is
        // fitted to them. When both are the same rectangle, the one rebuild below is enough.
        if (engine::RectTransform* source = Source(); source && source != own)
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(source);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
        // A rebuild of the own rect alone does not reach a fitter that is not a layout group's
        // child, so apply the fit itself too.
        Refresh();
    }
    engine::LayoutRebuilder::MarkLayoutForRebuild(own);
}

void CustomContentSizeFitter::Refresh() {
    HandleAxis(1);
    HandleAxis(0);
}

void CustomContentSizeFitter::Show() {
    engine::Ref<CustomContentSizeFitter> self(this);
    DelayManager::Instance()->ExecuteBeforeLateUpdate([self]() {
        if (self) self->SetDirty(true);
    });
}

void CustomContentSizeFitter::Hide() {
    ReleaseDriven();
    if (engine::RectTransform* rt = CurrentRect()) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void CustomContentSizeFitter::ReleaseDriven() { _driven = 0; }

void CustomContentSizeFitter::SetLayoutHorizontal() {
    // The driven bits start over with the width, and the vertical pass adds its own bit later:
    // with a fit on both axes the value goes from 0 to 1 to 3.
    ReleaseDriven();
    HandleAxis(0);
}

void CustomContentSizeFitter::SetLayoutVertical() { HandleAxis(1); }

// Fits one axis, 0 for width and 1 for height. An unconstrained axis returns before its driven bit
// is set and keeps its size.
void CustomContentSizeFitter::HandleAxis(int axis) {
    if (!isActiveAndEnabled()) return;
    const FitMode fit = axis == 0 ? _horizontalFit : _verticalFit;
    engine::RectTransform* own = CurrentRect();
    engine::RectTransform* source = Source();
    if (fit == FitMode::Unconstrained || !own || !source) return;
    _driven |= 1 << axis;
    const float layoutSize = fit == FitMode::MinSize ? engine::LayoutUtility::GetMinSize(source, axis)
                                                     : engine::LayoutUtility::GetPreferredSize(source, axis);
    float padding = axis == 0 ? _horizontalPadding : _verticalPadding;
    const PaddingType type = axis == 0 ? _horizontalPaddingType : _verticalPaddingType;
    // Turns a fraction of the screen into layout units: a horizontal padding of 0.05 on a stored
    // screen width of 1000 becomes 50, so a preferred width of 200 gives a width of 250.
    if (type == PaddingType::ScreenSize) padding *= axis == 0 ? _screenSize.x : _screenSize.y;
    _inLayout = true;
    own->SetSizeWithCurrentAnchors(static_cast<engine::RectTransform::Axis>(axis), layoutSize + padding);
    _inLayout = false;
}

QV_REFLECT_ENUM(CustomContentSizeFitter::FitMode)
    .Value("Unconstrained", CustomContentSizeFitter::FitMode::Unconstrained)
    .Value("MinSize", CustomContentSizeFitter::FitMode::MinSize)
    .Value("PreferredSize", CustomContentSizeFitter::FitMode::PreferredSize);
QV_REFLECT_ENUM(CustomContentSizeFitter::PaddingType)
    .Value("Fixed", CustomContentSizeFitter::PaddingType::Fixed)
    .Value("ScreenSize", CustomContentSizeFitter::PaddingType::ScreenSize);

// Registers the settings only; the cached rectangle, screen size and driven bits are run-time
// state that the methods rebuild.
const engine::TypeRegistration CustomContentSizeFitter::reflection =
    engine::TypeBuilder<CustomContentSizeFitter, engine::UIBehaviour>()
        .Field("_horizontalFit", &CustomContentSizeFitter::_horizontalFit)
        .Field("_verticalFit", &CustomContentSizeFitter::_verticalFit)
        .Field("_sourceRect", &CustomContentSizeFitter::_sourceRect)
        .Field("_horizontalPaddingType", &CustomContentSizeFitter::_horizontalPaddingType)
        .Field("_verticalPaddingType", &CustomContentSizeFitter::_verticalPaddingType)
        .Field("_horizontalPadding", &CustomContentSizeFitter::_horizontalPadding)
        .Field("_verticalPadding", &CustomContentSizeFitter::_verticalPadding);

} // namespace qv
