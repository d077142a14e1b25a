#pragma once
// The ready-made scroll cell: a focused cell comes to the front (its own canvas sorts above
// the others) and switches objects or a switchable element with its focus.

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/scroll/IScrollChild.h"

namespace engine {
struct TypeRegistration;
class Canvas;
} // namespace engine

namespace qv {

class SwitchableUiElementBase;

class DefaultScrollChild : public engine::Behaviour, public IScrollChild {
public:
    enum SwitchFocusType { None = 0, CanvasOverrideSorting = 1, CanvasSortingOrder = 2, GoSwitcher = 4, UiElementSwitcher = 8 };

    engine::Event<bool> OnSwitchFocusEvent;

    void Awake() override;

    engine::RectTransform* Rect() const override { return _rect.Get(); }
    void ScrollFocus() override { SwitchFocus(true); }
    void ScrollUnFocus() override { SwitchFocus(false); }
    void RefreshFocused() { SwitchFocus(IsFocused); }
    virtual void SwitchFocus(bool isFocused);

    bool IsFocused = false;

    void Setup(int switchFocusType, engine::Canvas* canvas) {
        _switchFocusType = switchFocusType;
        _canvas = canvas;
    }

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::RectTransform> _rect;
    int _switchFocusType = None;
    SceneObjectsSwitcher _sceneObjectsSwitcher;
    engine::Ref<SwitchableUiElementBase> _switchableUiElement;
    engine::Ref<engine::Canvas> _canvas;
};

} // namespace qv
