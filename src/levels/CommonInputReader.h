#pragma once
// The game's pointer drag reader, as far as UI elements use it: they initialise it while
// their screen shows, dispose of it when it hides, and listen to the start and end of a drag.
// Reading the presses themselves joins it with the steering input.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CommonInputReader : public engine::Behaviour {
public:
    engine::Event<float, float> OnPointerDownEvent;
    engine::Event<> OnPointerUpEvent;

    // Nothing when already initialised.
    void Initialize();
    // Nothing when not initialised; a drag running now ends with the pointer-up event.
    void Dispose();

    // A drag begins at a press position and ends; raised by the reading code.
    void BeginDrag(engine::Vector2 position);
    void EndDrag();

    bool IsInitialized() const { return _isInitialized; }
    bool IsDragging() const { return _isDragging; }

private:
    static const engine::TypeRegistration reflection;
    bool _isInitialized = false;
    bool _isDragging = false;
};

} // namespace qv
