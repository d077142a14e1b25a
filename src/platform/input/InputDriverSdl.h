#pragma once
// Input from SDL2's event queue: keyboard, text, mouse and touch events of the window.
// Other events (window, quit) stay in the queue for the display driver. Positions are in
// the display server's screen pixels, y up.

#include <cstdint>
#include <map>

#include "platform/input/InputEvent.h"

namespace engine {

class InputDriverSdl : public InputDriver {
public:
    ~InputDriverSdl() override;
    const char* Name() const override { return "SDL"; }
    bool Init(InputServer& server, std::string& error) override;
    void Finish() override;
    void Poll(InputServer& server) override;

    // SDL key codes to the engine's; None for keys the game does not know.
    static KeyCode TranslateKey(std::int32_t sdlKey);

private:
    void Handle(const void* sdlEvent, InputServer& server);
    int FingerId(std::int64_t sdlFinger, bool create);
    bool _ready = false;
    std::map<std::int64_t, int> _fingers; // SDL finger -> small id, lowest free first
};

} // namespace engine
