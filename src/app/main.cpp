// The executable: boots the engine and runs the loop.
#include <CLI/CLI.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Screen.h"

int main(int argc, char** argv) {
    CLI::App app{"Quorvalen"};
    bool headless = false;
    int frames = 600;
    app.add_flag("--headless", headless, "run without a window, on the manual clock");
    app.add_option("--frames", frames, "number of frames to run, then exit");
    std::string screen;
    app.add_option("--screen", screen, "screen size in pixels, WxH (default 1080x1920)");
    CLI11_PARSE(app, argc, argv);

    engine::EngineSettings settings;
    engine::Engine eng(settings);
    if (!screen.empty() && !engine::Screen::SetResolutionFromText(screen)) {
        engine::Log::Error("quorvalen: --screen wants WxH, got '" + screen + "'");
        return 2;
    }
    eng.Scenes().CreateScene("Empty", 0);
    eng.RunFrames(frames);
    engine::Log::Info("quorvalen: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    return 0;
}
