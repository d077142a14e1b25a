#pragma once
// Loading scenes of the content pack by build index (or name): at once or over frames,
// replacing the loaded scenes (Single) or beside them (Additive). An asynchronous load
// reads and parses the file over two frames (progress 0.45, then 0.9); with activation
// held back it stays at 0.9 until allowed; activation builds and wakes the objects.

#include <memory>
#include <string>

#include "platform/assets/AsyncOperation.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/Scene.h"

namespace engine {

class SceneLoader {
public:
    // Null (and an error naming the file and cause) when the scene cannot be loaded.
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error) for a build index outside the list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error) when the scene is not loaded or is the only ordinary scene left.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    // Content errors of the last load (the file and JSON path of the first one).
    static int LastErrorCount();
    static const std::string& LastError();
};

} // namespace engine
