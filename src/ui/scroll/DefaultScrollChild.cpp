/*
 * Applies a cell's focus state: ScrollFocus, ScrollUnFocus and RefreshFocused reach SwitchFocus,
 * which stores the flag, runs the effects whose bits are set in the mask, then raises the event.
 */
#include "ui/scroll/DefaultScrollChild.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

void DefaultScrollChild::Awake() {
    // An already assigned rect wins; otherwise the object's own transform is used, leaving null if
    // it is not a RectTransform.
    if (!_rect) _rect = dynamic_cast<engine::RectTransform*>(transform());
}

void DefaultScrollChild::SwitchFocus(bool isFocused) {
    IsFocused = isFocused;
    engine::Canvas* canvas = _canvas.Get();
    // Bits combine: mask 3 gives override sorting and order 1 on focus, then false and 0 when
    // focus leaves.
    if ((_switchFocusType & CanvasOverrideSorting) && canvas) canvas->overrideSorting = isFocused;
    if ((_switchFocusType & CanvasSortingOrder) && canvas) canvas->sortingOrder = isFocused ? 1 : 0;
    if (_switchFocusType & GoSwitcher) _sceneObjectsSwitcher.SwitchActivity(isFocused);
    if (_switchFocusType & UiElementSwitcher)
        if (SwitchableUiElementBase* element = _switchableUiElement.Get()) element->SwitchActivity(isFocused);
    OnSwitchFocusEvent.Invoke(isFocused);
}

const engine::TypeRegistration DefaultScrollChild::reflection =
    engine::TypeBuilder<DefaultScrollChild, engine::Behaviour>()
        .Field("_rect", &DefaultScrollChild::_rect)
        .Field("_switchFocusType", &DefaultScrollChild::_switchFocusType)
        .Field("_sceneObjectsSwitcher", &DefaultScrollChild::_sceneObjectsSwitcher)
        .Field("_switchableUiElement", &DefaultScrollChild::_switchableUiElement)
        .Field("_canvas", &DefaultScrollChild::_canvas);

} // namespace qv
