#pragma once
// Turns the presses on keyed pointer listeners into one tracked drag: a press event with the
// press position, a release event, and, on every pass of the frame hub's chosen updater list
// while the drag lasts, a drag record with a smoothed delta and the offset from the press point.
// Listeners are matched by key, so one screen-wide touch area can feed several readers.

#include <string>

#include "core/singletons/EngineUpdateType.h"
#include "gameplay/input/NewInputInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class ButtonPointerListener;

class CommonInputReader : public engine::Behaviour {
public:
    // The live drag, or the one remembered by Dispose. The tracked finger is kept by its pointer
    // id (a listener's records are copies that do not follow the finger).
    class InputReaderState {
    public:
        engine::Vector2 PrevPointerPosition{0}; // the smoothed position
        engine::Vector2 SourceInputPosition{0}; // where the press began
        bool IsDrag = false;
        engine::Vector2 PrevDirection{0};
        bool HasPointer = false;
        int PointerId = -1;
        engine::Vector2 LastPointerPosition{0}; // where the finger was last seen
        engine::Ref<ButtonPointerListener> Listener; // the listener the press came from

        void CopyDataFrom(const InputReaderState& other);
        void ClearPointer();
    };

    engine::Event<NewInputInfo> OnDrag;
    engine::Event<> OnPointerUpEvent;
    engine::Event<engine::Vector2> OnPointerDownEvent; // press position in screen pixels

    // Nothing when already initialised. Resumes a drag remembered by Dispose while its finger
    // is still down on its listener.
    virtual void Initialize();
    // Nothing when not initialised; remembers a running drag, then ends it.
    virtual void Dispose();
    // Ends a running drag (release event); others call it to cut a drag short.
    void OnPointerUp();

    bool IsDrag() const { return _currentState.IsDrag; }
    bool IsPressed() const { return _currentState.HasPointer; }
    bool IsInitialized() const { return _isInitialized; }
    // The tracked finger's screen position now.
    engine::Vector2 PointerPosition() const;
    const InputReaderState& CurrentState() const { return _currentState; }
    const InputReaderState& SavedState() const { return _savedState; }

    void OnDestroy() override;

    // Editor data.
    std::string _downEventKey;
    std::string _upEventKey;
    float _coefficientOfConvergence = 0.625f; // per second
    bool _shouldCalculateDragging = true;
    bool _useOnlyOneTap = true;
    EngineUpdateType _updateType = EngineUpdateType::Fixed;

private:
    static const engine::TypeRegistration reflection;
    void OnListenerDown(const std::string& key, ButtonPointerListener* listener);
    void OnListenerUp(const std::string& key, ButtonPointerListener* listener);
    void DragPass();
    void StartDrag(ButtonPointerListener* listener, int pointerId, engine::Vector2 position);
    bool IsPointerHeld(const InputReaderState& state) const;

    bool _isInitialized = false;
    InputReaderState _currentState;
    InputReaderState _savedState;
};

} // namespace qv
