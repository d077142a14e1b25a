#pragma once
// The game's input module: the standard one plus press re-targeting (a pointer-down handler
// may name another element, and the same press then runs again on it) and a class-wide
// notice after every release it processes.

#include "platform/engine/runtime/Event.h"
#include "platform/ui/events/StandaloneInputModule.h"

namespace qv {

class CustomPointerInputModule : public engine::StandaloneInputModule {
public:
    enum class InputMode { Mouse = 0, Buttons = 1 };

    // Nested re-targets beyond this many in one press are refused: a chain of elements that
    // keep naming each other would otherwise never let the press finish.
    static constexpr int MaxPressRetargets = 16;

    // Written by a pointer-down handler that wants the press run again on another element;
    // read and cleared by the module within the same press.
    static engine::RaycastResult OverridePressResult;
    static engine::Event<> OnMouseRelease;
    // Where the pointer of the release being announced was let go.
    static engine::Vector2 LastReleasePosition;

    InputMode GetInputMode() const { return InputMode::Mouse; }
    // The element under the left mouse button's pointer in the latest pass.
    engine::GameObject* GetCurrentFocusedSceneObject() const;

protected:
    void ProcessPointerPress(engine::PointerEventData& data, bool pressed, bool released) override;
    void OnReleaseProcessed(engine::PointerEventData& data) override;
};

} // namespace qv
