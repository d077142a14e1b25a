#pragma once
// A mark on the pattern editor's timeline: one impact at a horizontal place (0 at the left end,
// 1 at the right). Pressing selects it, dragging moves it along the timeline, its remove
// button takes it away. Development builds only.

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/ui/events/EventInterfaces.h"
#include "services/haptics/ComplexTapticInfo.h"

namespace engine {
class Button;
class RectTransform;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SwitchableUiElementBase;

// Relays presses and drags on its object to whoever listens.
class TapticCreateElementListener : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    engine::Event<engine::PointerEventData&> OnPointerDownEvent;
    engine::Event<engine::PointerEventData&> OnDragEvent;

    void OnPointerDown(engine::PointerEventData& eventData) override { OnPointerDownEvent.Invoke(eventData); }
    void OnDrag(engine::PointerEventData& eventData) override { OnDragEvent.Invoke(eventData); }

private:
    static const engine::TypeRegistration reflection;
};

class TapticCreateUiElementBase : public engine::Behaviour {
public:
    engine::Event<TapticCreateUiElementBase*> OnRemoveClick;
    engine::Event<TapticCreateUiElementBase*> OnSelected;

    // Takes its place from the rectangle's left anchor, shows the impact's name, listens to its
    // button and drags, and selects itself.
    void Initialize(std::shared_ptr<ComplexTapticElement> element, engine::RectTransform* parentRect);
    void Dispose();
    void OnDestroy() override { Dispose(); }

    float Time() const;
    // Clamped to 0..1; moves the mark.
    void SetTime(float time);
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool isSelected);
    // Reports the selection; the editor unselects the others before this one marks itself.
    void Select();
    const std::shared_ptr<ComplexTapticElement>& TapticElement() const { return _tapticElement; }
    engine::RectTransform* ParentRect() const { return _parentRect.Get(); }
    // The drag's pointer in the timeline's space, as a share of its width.
    void DragTo(const engine::PointerEventData& eventData);

    engine::Ref<engine::RectTransform> _currentRect;
    engine::Ref<TapticCreateElementListener> _dragListener;
    engine::Ref<SwitchableUiElementBase> _selectionSwitcher;
    engine::Ref<engine::Button> _removeButton;
    engine::Ref<engine::Text> _name;

private:
    static const engine::TypeRegistration reflection;
    void Refresh();

    std::shared_ptr<ComplexTapticElement> _tapticElement;
    engine::Ref<engine::RectTransform> _parentRect;
    bool _isSelected = false;
    bool _subscribed = false;
    engine::SubscriptionToken _removeToken = 0;
    engine::SubscriptionToken _downToken = 0;
    engine::SubscriptionToken _dragToken = 0;
};

class SingleTapticCreateUiElement : public TapticCreateUiElementBase {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv

#endif
