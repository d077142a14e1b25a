#pragma once
// The input server: keyboard, mouse and touch state for the current frame, built once a
// frame (LoopPhase::Input) from the events its driver reports. A change of a key, button
// or finger is seen for exactly one frame: when a control changes twice within one frame
// (a tap shorter than a frame), the second change waits for the next frame.
//
// It is also the UI's pointer source: the mouse (one pointer per button) and every finger.
// A finger the driver reports under an id the mouse's stand-in finger already holds is
// given the next free id, so the two never share a touch. The driver is chosen when the
// server is built (see InputDrivers); the server sees only the driver interface.

#include <cstdint>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/runtime/DriverRegistry.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"
#include "platform/ui/events/IPointerSource.h"

namespace engine {

class DisplayServer;
class ScriptedInput;

// A named axis driven by keys: raw value -1, 0 or 1, and a smoothed value that moves
// toward it at `sensitivity` units a second and back to 0 at `gravity`.
struct InputAxis {
    std::string name;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    float gravity = 3;
    float sensitivity = 3;
    float dead = 0.001f;
    bool snap = true; // reversing direction starts again from 0
    float value = 0;  // smoothed, updated once a frame
};

class InputServer;
using InputDrivers = DriverRegistry<InputDriver, InputServer>;

class InputServer : public EngineServer, public IPointerSource {
public:
    static constexpr int kMouseButtons = 3;

    // Only the scripted driver; the application adds the device drivers it was built with.
    static InputDrivers HeadlessOnly();

    InputServer(const InputDrivers& drivers, const std::string& requested);
    ~InputServer() override;
    InputServer(const InputServer&) = delete;
    InputServer& operator=(const InputServer&) = delete;

    // The running engine's server. An engine whose servers were never built gets a scripted
    // one here, with one error.
    static InputServer& Get();
    static InputServer* Find();

    // A window that loses focus never reports the releases that happen elsewhere: from now
    // on a focus loss of `display` lets go of every key, button and finger.
    void FollowFocus(DisplayServer& display);

    // Replaces the driver with a fresh scripted one and returns it.
    ScriptedInput& UseScripted();
    // Replaces the driver with one already started (false, keeping the old one, when it
    // fails to start).
    bool SetDriver(std::unique_ptr<InputDriver> driver);
    InputDriver* Driver() const { return _driver.get(); }

    // Settings (plain, set by start-up code).
    bool multiTouchEnabled = true;
    // The first finger also moves and presses the mouse (left button).
    bool simulateMouseWithTouches = true;
    // The left mouse button also acts as the first finger, where the game reads touches.
    bool mouseActsAsTouch = true;

    // Drivers report here; events are applied at the next frame's poll.
    void Push(InputEvent event);
    // Builds this frame's state (the engine calls it in LoopPhase::Input).
    void Tick();

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return _mousePosition; }
    Vector2 MouseScrollDelta() const { return _scroll; }
    bool MousePresent() const { return _mousePresent; }
    const std::vector<Touch>& Touches() const { return _touches; }
    const std::string& InputString() const { return _inputString; }

    // Unknown names log an error once and read 0.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    void AddAxis(InputAxis axis);
    // Puts every smoothed axis back to 0.
    void ResetInputAxes();

    // The UI's view of this frame's pointers: the mouse's buttons (ids -1, -2, -3) when a
    // real mouse drives them, and every finger (its id) that is not the mouse's stand-in.
    std::vector<PointerState> Pointers() const override;
    std::string TextInput() const override { return _inputString; }
    bool KeyPressed(UiKey key) const override;

private:
    enum : int { kKeyControl = 0, kMouseControl = 1 << 20, kFingerControl = 2 << 20 };
    static int ControlOf(const InputEvent& e);
    static bool IsToggle(InputEvent::Type type);
    void Apply(const InputEvent& e, bool synthesized);
    void ApplyFinger(const InputEvent& e, bool synthesized);
    void ApplyMouseButton(int button, bool down);
    void BeginFrame();
    void UpdateAxes(float dt);
    const InputAxis* FindAxis(const std::string& name) const;
    float RawValue(const InputAxis& axis) const;
    Touch* FindTouch(int finger);
    // The server's id of a driver's finger (a fresh one on a press when the driver's id is
    // taken), or -1 for a finger never pressed.
    int MapFinger(const InputEvent& e);

    std::unique_ptr<InputDriver> _driver;
    std::vector<InputEvent> _incoming;
    std::vector<InputEvent> _carried; // changes that wait for the next frame
    std::array<bool, kKeyCodeCount> _keys{};
    std::array<bool, kKeyCodeCount> _keysDown{};
    std::array<bool, kKeyCodeCount> _keysUp{};
    std::array<bool, kMouseButtons> _buttons{};
    std::array<bool, kMouseButtons> _buttonsDown{};
    std::array<bool, kMouseButtons> _buttonsUp{};
    Vector2 _mousePosition{0};
    Vector2 _scroll{0};
    bool _mousePresent = false;
    std::string _inputString;
    std::vector<Touch> _touches;
    std::unordered_map<int, double> _touchChanged; // finger -> time of its last change
    std::set<int> _ignoredFingers; // second fingers while multi-touch is off
    int _mouseFinger = -1;   // the finger the mouse is acting as, or -1
    int _primaryFinger = -1; // the finger moving the mouse, or -1
    bool _mouseFromTouch = false; // the mouse state was made from the primary finger
    std::unordered_map<int, int> _fingerIds; // driver finger -> server finger, while down
    std::set<int> _mouseTouches; // fingers standing in for the mouse, until they are gone
    std::set<int> _changedThisFrame;
    std::vector<InputAxis> _axes;
    mutable std::set<std::string> _unknownAxes;
    Engine::SystemId _system = 0;
    std::uint64_t _displaySerial = 0; // the display followed (DisplayServer::Live)
    SubscriptionToken _focusToken{};
};

} // namespace engine
