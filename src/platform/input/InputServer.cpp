/*
 * Turns the drivers' raw events into the key, mouse, touch and axis state that stays fixed for a
 * frame. Tick runs in the engine's input phase: BeginFrame clears last frame's edges, the driver's
 * Poll queues events through Push, Apply plays them into the state, and UpdateAxes moves the axes
 * last. A control changes at most once per tick through queued presses and releases; later events
 * for it are carried over to the next tick. Mouse and touch can stand in for each other, and a
 * `synthesized` flag stops one from echoing back into the other.
 */
#include "platform/input/InputServer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayServer.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/ScriptedInput.h"

namespace engine {

namespace {
// Guards the indexing of the key arrays; code 0 and below count as no key.
bool ValidKey(KeyCode key) { return int(key) > 0 && int(key) < kKeyCodeCount; }
bool ValidButton(int button) { return button >= 0 && button < InputServer::kMouseButtons; }
// An ended or canceled touch stays in the list until the next BeginFrame, so the game gets one
// frame to see its last phase.
bool Active(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }
} // namespace

InputDrivers InputServer::HeadlessOnly() {
    return InputDrivers({"Scripted", [] { return std::make_unique<ScriptedInput>(); }});
}

InputServer::InputServer(const InputDrivers& drivers, const std::string& requested) {
    _driver = drivers.Start(*this, requested, "Input");
    // SetDriver names the current driver in its error message, so there has to be one from here
    // on, even if no driver could start.
    if (!_driver) _driver = std::make_unique<ScriptedInput>();
    _axes.push_back({"Horizontal", KeyCode::D, KeyCode::A, KeyCode::RightArrow, KeyCode::LeftArrow});
    _axes.push_back({"Vertical", KeyCode::W, KeyCode::S, KeyCode::UpArrow, KeyCode::DownArrow});
    _system = Engine::Get().AddSystem(LoopPhase::Input, "InputPoll", [this] { Tick(); });
}

// The tick system and the focus subscription both hold `this`, so both are taken back here. The
// display is looked up by serial rather than by a kept pointer, because it may be gone before this
// server.
InputServer::~InputServer() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(_system);
    if (DisplayServer* display = DisplayServer::Live(_displaySerial)) display->focusChanged.Unsubscribe(_focusToken);
    if (_driver) _driver->Finish();
}

// Unlike Get(), this installs nothing and gives null when there is no engine or no server.
InputServer* InputServer::Find() { return Engine::Exists() ? Engine::Get().FindServer<InputServer>() : nullptr; }

InputServer& InputServer::Get() {
    Engine& engine = Engine::Get();
    if (InputServer* server = engine.FindServer<InputServer>()) return *server;
    Log::Error("InputServer: the engine runs without an input server (the servers were not built); a scripted one stands in");
    return engine.Install(std::make_unique<InputServer>(HeadlessOnly(), std::string()));
}

void InputServer::FollowFocus(DisplayServer& display) {
    // Must run before the serial and token are overwritten, as they identify the old subscription.
    // Following the same display twice therefore leaves one subscription.
    if (DisplayServer* old = DisplayServer::Live(_displaySerial)) old->focusChanged.Unsubscribe(_focusToken);
    _displaySerial = display.Serial();
    _focusToken = display.focusChanged.Subscribe([this](bool focused) {
        // The loss is only queued: held controls are let go in the next Tick, so state does not
        // change in the middle of a frame. Gaining focus queues nothing.
        if (!focused) Push(InputEvent(InputEvent::Type::FocusLost));
    });
}

ScriptedInput& InputServer::UseScripted() {
    auto scripted = std::make_unique<ScriptedInput>();
    // Taken before the move, which leaves `scripted` null. The server owns the driver, so the
    // reference ends when another driver replaces it.
    ScriptedInput& ref = *scripted;
    SetDriver(std::move(scripted));
    return ref;
}

bool InputServer::SetDriver(std::unique_ptr<InputDriver> driver) {
    if (!driver) return false;
    std::string error;
    // The new driver starts before the old one is stopped, so a failure leaves input running as it
    // was.
    if (!driver->Init(*this, error)) {
        Log::Error(std::string("Input: driver ") + driver->Name() + " cannot start (" + error + "); keeping " + _driver->Name());
        return false;
    }
    if (_driver) _driver->Finish();
    _driver = std::move(driver);
    // Events queued so far belong to the old driver and are dropped. That includes anything pushed
    // during Init, so a driver should report from Poll.
    _incoming.clear();
    _carried.clear();
    return true;
}

void InputServer::Push(InputEvent event) { _incoming.push_back(std::move(event)); }

// Gives keys, buttons and fingers one shared number space, so Tick can track them in one set.
// Tick's range test relies on button numbers lying from kMouseControl to below kFingerControl.
// Events without a control of their own (moves of the mouse, scroll, text, focus) give -1.
int InputServer::ControlOf(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: return kKeyControl + int(e.key);
    case T::MouseDown:
    case T::MouseUp: return kMouseControl + e.button;
    case T::FingerDown:
    case T::FingerMove:
    case T::FingerUp:
    case T::FingerCancel: return kFingerControl + e.finger;
    default: return -1;
    }
}

// FingerMove has a control but is no toggle: many moves may apply in one tick, while a second
// press or release must wait.
bool InputServer::IsToggle(InputEvent::Type type) {
    using T = InputEvent::Type;
    return type == T::KeyDown || type == T::KeyUp || type == T::MouseDown || type == T::MouseUp || type == T::FingerDown ||
           type == T::FingerUp || type == T::FingerCancel;
}

void InputServer::BeginFrame() {
    _keysDown.fill(false);
    _keysUp.fill(false);
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
    _scroll = Vector2(0);
    _inputString.clear();
    // The per-finger records go first, while the ended touches still tell which ids to erase.
    for (const Touch& t : _touches)
        if (!Active(t)) {
            _touchChanged.erase(t.fingerId);
            _mouseTouches.erase(t.fingerId);
        }
    std::erase_if(_touches, [](const Touch& t) { return !Active(t); });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
    }
}

// Spreads quick presses over ticks so the game sees each edge. If one poll brings A down, A up, A
// down, this tick applies the first and carries two; the next applies the up and carries the last;
// the third applies that.
void InputServer::Tick() {
    BeginFrame();
    if (_driver) _driver->Poll(*this);
    std::vector<InputEvent> events;
    // Carried events are older, so they go ahead of the new ones. The swap also empties _carried
    // for the loop below to refill.
    events.swap(_carried);
    events.insert(events.end(), std::make_move_iterator(_incoming.begin()), std::make_move_iterator(_incoming.end()));
    _incoming.clear();

    _changedThisFrame.clear();
    std::set<int> waiting;
    bool mouseWaiting = false;
    for (auto& e : events) {
        const int control = ControlOf(e);
        // Once one event of a control waits, its later ones wait too, which keeps their order. A
        // finger's move thus stays behind its carried release.
        bool wait = control >= 0 && waiting.count(control) > 0;
        if (!wait && IsToggle(e.type) && _changedThisFrame.count(control)) wait = true;
        // A pointer move must not overtake the release it followed.
        if (!wait && e.type == InputEvent::Type::MouseMove && mouseWaiting) wait = true;
        if (wait) {
            if (control >= 0) waiting.insert(control);
            if (control >= kMouseControl && control < kFingerControl) mouseWaiting = true;
            _carried.push_back(std::move(e));
            continue;
        }
        if (IsToggle(e.type)) _changedThisFrame.insert(control);
        Apply(e, false);
    }
    // Runs after the events, so a key pressed this tick already moves its axis. Unscaled time
    // keeps axes moving when the time scale is 0.
    UpdateAxes(Time::unscaledDeltaTime());
}

void InputServer::ApplyMouseButton(int button, bool down) {
    // A press of a held button or a release of a free one makes no edge.
    if (!ValidButton(button) || _buttons[button] == down) return;
    _buttons[button] = down;
    (down ? _buttonsDown : _buttonsUp)[button] = true;
}

Touch* InputServer::FindTouch(int finger) {
    for (Touch& t : _touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void InputServer::Apply(const InputEvent& e, bool synthesized) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown:
        if (ValidKey(e.key) && !_keys[int(e.key)]) _keys[int(e.key)] = _keysDown[int(e.key)] = true;
        break;
    case T::KeyUp:
        if (ValidKey(e.key) && _keys[int(e.key)]) {
            _keys[int(e.key)] = false;
            _keysUp[int(e.key)] = true;
        }
        break;
    case T::MouseDown:
    case T::MouseUp: {
        const bool down = e.type == T::MouseDown;
        // A release without a position happens at the last known mouse position.
        if (e.hasPosition) _mousePosition = e.position;
        _mousePresent = true;
        _mouseFromTouch = synthesized;
        ApplyMouseButton(e.button, down);
        if (synthesized || !mouseActsAsTouch || e.button != 0) break;
        if (down && _mouseFinger < 0) {
            // Takes the lowest id free of touches and ignored fingers: with 0 and 1 on the screen
            // the mouse becomes finger 2. The id goes straight to ApplyFinger, past MapFinger,
            // because it is already a public one.
            int id = 0;
            while (FindTouch(id) || _ignoredFingers.count(id)) ++id;
            _mouseFinger = id;
            _mouseTouches.insert(id);
            ApplyFinger(InputEvent::Finger(T::FingerDown, id, _mousePosition), true);
        } else if (!down && _mouseFinger >= 0) {
            ApplyFinger(InputEvent::Finger(T::FingerUp, _mouseFinger, _mousePosition), true);
            _mouseFinger = -1;
        }
        break;
    }
    case T::MouseMove:
        _mousePosition = e.position;
        _mousePresent = true;
        _mouseFromTouch = synthesized;
        if (!synthesized && _mouseFinger >= 0) ApplyFinger(InputEvent::Finger(T::FingerMove, _mouseFinger, e.position), true);
        break;
    case T::Scroll:
        // One infinite or NaN value would spoil the sum for the whole frame.
        if (std::isfinite(e.scroll.x) && std::isfinite(e.scroll.y)) _scroll += e.scroll;
        break;
    case T::Text: _inputString += e.text; break;
    case T::FocusLost:
        // Held keys and buttons get a normal up edge, so code waiting for a release still sees it.
        for (int k = 0; k < kKeyCodeCount; ++k)
            if (_keys[k]) {
                _keys[k] = false;
                _keysUp[k] = true;
            }
        for (int b = 0; b < kMouseButtons; ++b) ApplyMouseButton(b, false);
        for (Touch& t : _touches)
            if (Active(t)) t.phase = TouchPhase::Canceled;
        // With the ids forgotten, a later move or lift of a finger still on the screen maps to -1
        // and is ignored until it presses again.
        _mouseFinger = _primaryFinger = -1;
        _ignoredFingers.clear();
        _fingerIds.clear();
        break;
    default: {
        InputEvent mapped = e;
        // Device finger ids become public ids here; everything past this point uses the public id.
        mapped.finger = MapFinger(e);
        if (mapped.finger >= 0) ApplyFinger(mapped, synthesized);
        break;
    }
    }
}

void InputServer::ApplyFinger(const InputEvent& e, bool synthesized) {
    using T = InputEvent::Type;
    const double now = Time::unscaledTimeAsDouble();
    if (e.type == T::FingerDown) {
        if (FindTouch(e.finger) || _ignoredFingers.count(e.finger)) return;
        const bool anyActive = std::any_of(_touches.begin(), _touches.end(), Active);
        if (!multiTouchEnabled && anyActive) {
            // With multi-touch off, an extra finger is ignored until it lifts, even if the first
            // finger lifts before it.
            _ignoredFingers.insert(e.finger);
            return;
        }
        Touch t;
        t.fingerId = e.finger;
        t.position = t.rawPosition = e.position;
        t.phase = TouchPhase::Began;
        _touches.push_back(t);
        _touchChanged[e.finger] = now;
        // Only one real finger at a time acts as the mouse, and none while the mouse itself acts
        // as a finger.
        if (!synthesized && simulateMouseWithTouches && _primaryFinger < 0 && _mouseFinger < 0) {
            _primaryFinger = e.finger;
            Apply(InputEvent::Mouse(T::MouseDown, 0, e.position), true);
        }
        return;
    }

    if (_ignoredFingers.count(e.finger)) {
        // A lift or cancel frees the id for a later press.
        if (e.type != T::FingerMove) _ignoredFingers.erase(e.finger);
        return;
    }
    Touch* t = FindTouch(e.finger);
    if (!t || !Active(*t)) return;
    const Vector2 position = e.hasPosition ? e.position : t->position;
    const Vector2 delta = position - t->position;
    t->position = position;
    // Moves within a frame add up: from x 100 to 104 and then 110 gives 4 + 6 = 10. In the frame
    // of the press the position follows but the delta stays zero.
    if (t->phase != TouchPhase::Began) t->deltaPosition += delta;
    const bool moved = delta != Vector2(0);
    if (e.type == T::FingerMove) {
        // Began is kept for its whole frame, otherwise a press followed at once by a move would
        // never be seen as a press.
        if (moved && t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    } else {
        t->phase = e.type == T::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    }
    if (moved || e.type != T::FingerMove) {
        t->deltaTime = float(now - _touchChanged[e.finger]);
        _touchChanged[e.finger] = now;
    }
    // The simulated mouse follows its finger, and a cancel releases the button just as a lift
    // does. The finger is forgotten only after that release, leaving the next new press free to
    // take over.
    if (e.finger == _primaryFinger) {
        if (e.type == T::FingerMove)
            Apply(InputEvent::Mouse(T::MouseMove, 0, position), true);
        else {
            Apply(InputEvent::Mouse(T::MouseUp, 0, position), true);
            _primaryFinger = -1;
        }
    }
}

// Keeps a finger's public id the same from press to lift. If the mouse holds id 0 when device
// finger 0 presses, that finger becomes 1, and its moves and lift also report 1. Gives -1 for
// events to drop, such as a move without a press.
int InputServer::MapFinger(const InputEvent& e) {
    using T = InputEvent::Type;
    auto it = _fingerIds.find(e.finger);
    if (e.type == T::FingerDown) {
        if (it != _fingerIds.end()) return -1; // pressed twice: the first press stands
        int id = e.finger;
        // The mouse's stand-in finger (or a finger still ending this frame) holds the id.
        auto taken = [this](int candidate) {
            if (FindTouch(candidate) || _ignoredFingers.count(candidate)) return true;
            for (const auto& entry : _fingerIds)
                if (entry.second == candidate) return true;
            return false;
        };
        if (id < 0 || taken(id)) {
            id = 0;
            while (taken(id)) ++id;
        }
        _fingerIds[e.finger] = id;
        return id;
    }
    if (it == _fingerIds.end()) return -1;
    const int id = it->second;
    // The mapping ends at once, but the ended touch holds its public id until the next BeginFrame,
    // so a new press in this tick gets another one.
    if (e.type == T::FingerUp || e.type == T::FingerCancel) _fingerIds.erase(it);
    return id;
}

std::vector<PointerState> InputServer::Pointers() const {
    std::vector<PointerState> pointers;
    // After an event made from a touch the mouse is left out, since the touch is listed below and
    // one press would count twice.
    if (_mousePresent && !_mouseFromTouch)
        for (int b = 0; b < kMouseButtons; ++b) {
            PointerState p;
            // Left is -1, right -2, middle -3, which keeps mouse ids apart from touch ids, which
            // start at 0.
            p.pointerId = -1 - b;
            p.button = PointerButton(b);
            p.position = _mousePosition;
            p.pressedThisFrame = _buttonsDown[b];
            p.releasedThisFrame = _buttonsUp[b];
            p.held = _buttons[b];
            // On one pointer only, so adding up all pointers does not multiply the scroll.
            if (b == 0) p.scrollDelta = _scroll;
            pointers.push_back(p);
        }
    for (const Touch& t : _touches) {
        if (_mouseTouches.count(t.fingerId)) continue;
        PointerState p;
        p.pointerId = t.fingerId;
        p.isTouch = true;
        p.position = t.position;
        p.pressedThisFrame = t.phase == TouchPhase::Began;
        p.releasedThisFrame = !Active(t);
        p.held = Active(t);
        pointers.push_back(p);
    }
    return pointers;
}

// Reports the press edge only, so holding a key does not repeat it.
bool InputServer::KeyPressed(UiKey key) const {
    switch (key) {
    case UiKey::Backspace: return GetKeyDown(KeyCode::Backspace);
    case UiKey::Delete: return GetKeyDown(KeyCode::Delete);
    case UiKey::Return: return GetKeyDown(KeyCode::Return);
    case UiKey::Escape: return GetKeyDown(KeyCode::Escape);
    case UiKey::Left: return GetKeyDown(KeyCode::LeftArrow);
    case UiKey::Right: return GetKeyDown(KeyCode::RightArrow);
    case UiKey::Home: return GetKeyDown(KeyCode::Home);
    case UiKey::End: return GetKeyDown(KeyCode::End);
    }
    return false;
}

const InputAxis* InputServer::FindAxis(const std::string& name) const {
    for (auto& a : _axes)
        if (a.name == name) return &a;
    // The set remembers reported names, so a wrong name read every frame logs once. An axis added
    // later under that name is still found, as the search comes first.
    if (_unknownAxes.insert(name).second) Log::Error("Input: no axis named '" + name + "'");
    return nullptr;
}

// Opposite keys cancel to 0, and holding both keys of one direction still gives 1.
float InputServer::RawValue(const InputAxis& axis) const {
    float value = 0;
    if (GetKey(axis.positive) || GetKey(axis.altPositive)) value += 1;
    if (GetKey(axis.negative) || GetKey(axis.altNegative)) value -= 1;
    return value;
}

void InputServer::UpdateAxes(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    for (auto& a : _axes) {
        const float target = RawValue(a);
        if (target != 0) {
            // Snap makes a reversal start from rest. With sensitivity 3 and dt 0.02, -0.8 heading
            // for 1 goes to 0 and then 0.06; without snap it would be -0.74.
            if (a.snap && a.value * target < 0) a.value = 0;
            a.value = math::MoveTowards(a.value, target, std::max(0.f, a.sensitivity) * dt);
        } else {
            a.value = math::MoveTowards(a.value, 0.f, std::max(0.f, a.gravity) * dt);
        }
    }
}

float InputServer::GetAxis(const std::string& name) const {
    const InputAxis* a = FindAxis(name);
    if (!a) return 0;
    // The dead zone hides small values from the reader only; the stored value keeps moving through
    // it.
    return std::abs(a->value) < a->dead ? 0.f : a->value;
}

float InputServer::GetAxisRaw(const std::string& name) const {
    const InputAxis* a = FindAxis(name);
    return a ? RawValue(*a) : 0.f;
}

// Names stay unique: an axis of the same name is replaced whole, current value included.
void InputServer::AddAxis(InputAxis axis) {
    for (auto& a : _axes)
        if (a.name == axis.name) {
            a = std::move(axis);
            return;
        }
    _axes.push_back(std::move(axis));
}

void InputServer::ResetInputAxes() {
    // Clears only the smoothed values. A key still held keeps its raw value and moves the axis
    // again from 0 at the next tick.
    for (auto& a : _axes) a.value = 0;
}

bool InputServer::GetKey(KeyCode key) const { return ValidKey(key) && _keys[int(key)]; }
bool InputServer::GetKeyDown(KeyCode key) const { return ValidKey(key) && _keysDown[int(key)]; }
bool InputServer::GetKeyUp(KeyCode key) const { return ValidKey(key) && _keysUp[int(key)]; }
// Mouse buttons count as keys here, so a touch that simulates the mouse does too.
bool InputServer::AnyKey() const {
    return std::find(_keys.begin(), _keys.end(), true) != _keys.end() ||
           std::find(_buttons.begin(), _buttons.end(), true) != _buttons.end();
}
bool InputServer::AnyKeyDown() const {
    return std::find(_keysDown.begin(), _keysDown.end(), true) != _keysDown.end() ||
           std::find(_buttonsDown.begin(), _buttonsDown.end(), true) != _buttonsDown.end();
}
bool InputServer::GetMouseButton(int button) const { return ValidButton(button) && _buttons[button]; }
bool InputServer::GetMouseButtonDown(int button) const { return ValidButton(button) && _buttonsDown[button]; }
bool InputServer::GetMouseButtonUp(int button) const { return ValidButton(button) && _buttonsUp[button]; }

} // namespace engine
