#pragma once
// What the game fuzz targets run in: the game booted once for the whole run as the executable
// boots it (a copy of the content pack, data and cache folders of its own, the engine with its
// headless servers, the first scene, frames until the loading sequence has handed over to the
// menu). Each input then meets a game that is up and running, as a damaged file or a broken
// download would.

#include <filesystem>

#include "app/GameStart.h"

namespace qvfuzz {

class GameFuzzBoot {
public:
    // The first call boots the game; logging is silenced.
    static GameFuzzBoot& Get();

    const std::filesystem::path& Root() const { return _root; }
    engine::Engine& Engine() const { return *_start.engine; }
    void Tick(int frames) const;
    // Builds the frame as it stands and hands it to the render driver. After the boot the loop
    // no longer draws each frame: a run draws the frames where what it read is on screen.
    void Draw() const;

    // The scene file listed last in the copy's build list, and its name for the scene loader.
    static constexpr const char* SceneFile = "Scenes/FuzzedGame.scene.json";
    static constexpr const char* SceneName = "FuzzedGame";

private:
    GameFuzzBoot();
    std::filesystem::path _root;
    qv::GameStart _start;
};

} // namespace qvfuzz
