// The executable: boots the engine and runs the loop.
#include <CLI/CLI.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Quorvalen"};
    bool headless = false;
    int frames = 600;
    app.add_flag("--headless", headless, "run without a window, on the manual clock");
    app.add_option("--frames", frames, "number of frames to run, then exit");
    CLI11_PARSE(app, argc, argv);

    engine::EngineSettings settings;
    engine::Engine eng(settings);
    eng.Scenes().CreateScene("Empty", 0);
    eng.RunFrames(frames);
    engine::Log::Info("quorvalen: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    return 0;
}
