/*
 * Forwards the game's input reads and settings to the input server of the running engine. Nothing
 * is kept here: a call looks the server up anew through Server(), so it follows the engine as it
 * comes and goes. The answers are what the server's last tick left behind, so two reads between
 * ticks agree.
 */
#include "platform/input/Input.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/input/InputServer.h"

namespace engine {

namespace {
// InputServer::Get() goes through the engine, so its existence is tested first. On an engine
// without an input server Get() installs a scripted one, which means even a plain read can create
// the server.
InputServer* Server() { return Engine::Exists() ? &InputServer::Get() : nullptr; }
} // namespace

bool Input::GetKey(KeyCode key) { auto* s = Server(); return s && s->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { auto* s = Server(); return s && s->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { auto* s = Server(); return s && s->GetKeyUp(key); }
bool Input::anyKey() { auto* s = Server(); return s && s->AnyKey(); }
bool Input::anyKeyDown() { auto* s = Server(); return s && s->AnyKeyDown(); }
std::string Input::inputString() { auto* s = Server(); return s ? s->InputString() : std::string(); }

bool Input::GetMouseButton(int button) { auto* s = Server(); return s && s->GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { auto* s = Server(); return s && s->GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { auto* s = Server(); return s && s->GetMouseButtonUp(button); }

Vector3 Input::mousePosition() {
    auto* s = Server();
    const Vector2 p = s ? s->MousePosition() : Vector2(0);
    return {p.x, p.y, 0.f};
}

Vector2 Input::mouseScrollDelta() { auto* s = Server(); return s ? s->MouseScrollDelta() : Vector2(0); }
bool Input::mousePresent() { auto* s = Server(); return s && s->MousePresent(); }

int Input::touchCount() { auto* s = Server(); return s ? int(s->Touches().size()) : 0; }

Touch Input::GetTouch(int index) {
    auto* s = Server();
    // The null test has to come first, since the bounds test reads the server's touch list. With
    // no touches, index 0 is already out of range.
    if (!s || index < 0 || index >= int(s->Touches().size())) {
        Log::Error("Input: GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) + " touches");
        Touch none;
        // Canceled makes a caller that switches on the phase end its gesture instead of starting
        // one.
        none.phase = TouchPhase::Canceled;
        none.tapCount = 0;
        return none;
    }
    return s->Touches()[std::size_t(index)];
}

bool Input::multiTouchEnabled() { auto* s = Server(); return s && s->multiTouchEnabled; }
// With no engine the value is dropped, not remembered, so set it after the engine has started.
void Input::SetMultiTouchEnabled(bool enabled) {
    if (auto* s = Server()) s->multiTouchEnabled = enabled;
}
bool Input::simulateMouseWithTouches() { auto* s = Server(); return s && s->simulateMouseWithTouches; }
void Input::SetSimulateMouseWithTouches(bool enabled) {
    if (auto* s = Server()) s->simulateMouseWithTouches = enabled;
}

float Input::GetAxis(const std::string& name) { auto* s = Server(); return s ? s->GetAxis(name) : 0.f; }
float Input::GetAxisRaw(const std::string& name) { auto* s = Server(); return s ? s->GetAxisRaw(name) : 0.f; }
void Input::ResetInputAxes() {
    if (auto* s = Server()) s->ResetInputAxes();
}

} // namespace engine
