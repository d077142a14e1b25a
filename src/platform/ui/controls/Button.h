#pragma once
// A selectable that raises onClick when clicked (pressed and released over it) while
// interactable.

#include "platform/engine/runtime/Event.h"
#include "platform/ui/controls/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
};

} // namespace engine
