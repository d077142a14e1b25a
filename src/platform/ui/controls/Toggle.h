#pragma once
// An on/off switch: clicking flips it, its checkmark graphic fades in and out, and inside a
// toggle group only one is on at a time.

#include "platform/engine/runtime/Event.h"
#include "platform/ui/controls/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    bool isOn = false;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    Ref<ToggleGroup> _group;
};

} // namespace engine
