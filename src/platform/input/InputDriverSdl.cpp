#include "platform/input/InputDriverSdl.h"

#include <SDL.h>

#include "platform/display/DisplayServer.h"
#include "platform/engine/basics/Log.h"
#include "platform/input/InputServer.h"

namespace engine {

namespace {

using Type = InputEvent::Type;

// Maps a point of an event's window (SDL's window coordinates, y down) to screen pixels with
// y up, the display server's screen being what the game lays out for: on a high-density
// desktop, or a window shrunk to fit, the two differ. An event that names no known window is
// taken to be in screen pixels already.
Vector2 ToScreen(std::uint32_t windowId, float x, float y) {
    const ScreenData& screen = DisplayServer::Get().screen;
    int w = screen.width, h = screen.height;
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (window) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return {x, float(screen.height) - y};
    const float sx = float(screen.width) / float(w), sy = float(screen.height) / float(h);
    return {x * sx, (float(h) - y) * sy};
}

int MouseButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

InputDriverSdl::~InputDriverSdl() { Finish(); }

bool InputDriverSdl::Init(InputServer&, std::string& error) {
    if (_ready) return true;
    _ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!_ready) error = std::string("cannot start SDL events: ") + SDL_GetError();
    return _ready;
}

void InputDriverSdl::Finish() {
    if (_ready) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    _ready = false;
}

KeyCode InputDriverSdl::TranslateKey(std::int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape; // a phone's back button reads as Escape
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return KeyCode::None;
    }
}

int InputDriverSdl::FingerId(std::int64_t sdlFinger, bool create) {
    if (auto it = _fingers.find(sdlFinger); it != _fingers.end()) return it->second;
    if (!create) return -1;
    auto taken = [this](int id) {
        for (auto& entry : _fingers)
            if (entry.second == id) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    _fingers[sdlFinger] = id;
    return id;
}

void InputDriverSdl::Poll(InputServer& server) {
    if (!_ready) return;
    SDL_PumpEvents();
    // One range from the first key event to the last touch event keeps their order; it also
    // takes the joystick events in between, which nothing reads. Window and quit events stay.
    SDL_Event events[64];
    for (;;) {
        const int n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_KEYDOWN, SDL_FINGERMOTION);
        if (n <= 0) break;
        for (int i = 0; i < n; ++i) Handle(&events[i], server);
    }
    // Window events stay queued for the display driver, which reports a focus loss; the
    // application passes it on as a FocusLost event.
}

void InputDriverSdl::Handle(const void* raw, InputServer& server) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
    InputEvent e;
    switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (ev.key.repeat) return;
        e.type = ev.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        e.key = TranslateKey(ev.key.keysym.sym);
        if (e.key == KeyCode::None) return;
        break;
    case SDL_TEXTINPUT:
        e.type = Type::Text;
        e.text = ev.text.text;
        break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return; // the touch itself is reported
        e.type = Type::MouseMove;
        e.position = ToScreen(ev.motion.windowID, float(ev.motion.x), float(ev.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) return;
        e.button = MouseButton(ev.button.button);
        if (e.button < 0) return;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
        e.position = ToScreen(ev.button.windowID, float(ev.button.x), float(ev.button.y));
        break;
    case SDL_MOUSEWHEEL:
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
        e.type = Type::Scroll;
        e.scroll = {ev.wheel.preciseX, ev.wheel.preciseY};
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.scroll = -e.scroll;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const bool down = ev.type == SDL_FINGERDOWN;
        e.finger = FingerId(std::int64_t(ev.tfinger.fingerId), down);
        if (e.finger < 0) return;
        if (ev.type == SDL_FINGERUP) _fingers.erase(std::int64_t(ev.tfinger.fingerId));
        e.type = down ? Type::FingerDown : ev.type == SDL_FINGERUP ? Type::FingerUp : Type::FingerMove;
        // Touch coordinates are fractions of the window, y down.
        const ScreenData& screen = DisplayServer::Get().screen;
        e.position = {ev.tfinger.x * float(screen.width), (1.f - ev.tfinger.y) * float(screen.height)};
        break;
    }
    default: return;
    }
    server.Push(std::move(e));
}

} // namespace engine
