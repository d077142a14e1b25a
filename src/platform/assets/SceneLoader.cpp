/*
 * Turns a scene of the build list into live objects, either in one call or spread over frames.
 * Both ways go through the same steps: ReadSceneFile fetches the text, ParseScene makes JSON of
 * it, and BuildScene creates, fills and wakes the objects. A direct load runs them in a row, while
 * an asynchronous one queues an operation that SceneOperations moves one step per frame. Errors of
 * either way gather in two file-wide variables, which the load entry points clear when they start.
 * A Single load made during a frame leaves the old scenes listed until the frame ends.
 */
#include "platform/assets/SceneLoader.h"

#include <filesystem>

#include "platform/assets/Content.h"
#include "platform/assets/HierarchyReader.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/Codec.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

int g_lastErrors = 0;
std::string g_lastError;

// Counts every error but keeps the text of the first only, since later ones are often consequences
// of it. All of them reach the log.
void Report(const std::string& error) {
    ++g_lastErrors;
    if (g_lastError.empty()) g_lastError = error;
    Log::Error(error);
}

// A negative index means the name is unknown. The error is already reported then, so callers just
// return null.
int IndexOf(const std::string& nameOrPath) {
    const int index = Content::Build().BuildIndexOf(nameOrPath);
    if (index < 0) Report("SceneLoader: scene '" + nameOrPath + "' is not in the build's scene list");
    return index;
}

// Fills text and described only on success. The index is checked before it is used on the list:
// with 3 scenes, 0 to 2 pass and 3 is reported.
bool ReadSceneFile(int buildIndex, std::string& text, std::string& described) {
    const auto& scenes = Content::Build().scenes;
    if (!Content::IsOpen() || buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Report("SceneLoader: no scene with build index " + std::to_string(buildIndex) + " (the build lists " +
               std::to_string(scenes.size()) + ")");
        return false;
    }
    fs::path file;
    std::string error;
    if (!Content::Resolve(scenes[buildIndex], file, error) || !Content::ReadFile(file, text, error)) {
        Report("SceneLoader: scene " + std::to_string(buildIndex) + ": " + error);
        return false;
    }
    described = Content::Describe(file);
    return true;
}

// Parsing runs with exceptions off, so broken text gives a discarded value instead of a throw.
// Valid JSON that is not an object, such as a bare list, is refused too.
bool ParseScene(const std::string& text, const std::string& described, nlohmann::json& json) {
    json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Report(described + ": not a valid JSON object");
        return false;
    }
    return true;
}

// Declared ahead because its body needs SceneOperations, which is defined further down and itself
// calls BuildScene.
void ReplaceScenes();

// Expects an index already checked against the list and a JSON object. Content errors do not stop
// the build: the scene is still returned, and the caller learns of them from the error count. Only
// an exception undoes it.
Scene* BuildScene(int buildIndex, const nlohmann::json& json, const std::string& described, LoadSceneMode mode) {
    Engine& engine = Engine::Get();
    engine.Server<ResourceLoader>(); // asset references in the scene resolve through it
    SceneManager& scenes = engine.Scenes();
    // The old scenes are dealt with before the new one is created, so the new one can't be among
    // those replaced.
    if (mode == LoadSceneMode::Single) ReplaceScenes();
    Scene* scene = scenes.CreateScene(Content::Build().SceneName(buildIndex), buildIndex,
                                      Content::Build().scenes[buildIndex]);
    ReadContext context(described);
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "roots") {
            auto step = context.Key(it.key());
            context.Error("unknown key '" + it.key() + "' of a scene");
        }
    // Code run while reading (a field's setter) may throw: the half-built objects and the new
    // scene go again, and the failure goes on to the caller.
    HierarchyBuild build;
    try {
        if (auto r = json.find("roots"); r != json.end()) {
            if (!r->is_array()) {
                auto step = context.Key("roots");
                reflect_detail::ExpectError(context, "a list", *r);
            } else {
                HierarchyReader reader(scene, context);
                // The objects of all roots are created first, and only then does ReadFields fill
                // them, so no field is read while part of the hierarchy is still missing.
                for (std::size_t i = 0; i < r->size(); ++i)
                    build.AddRoot(reader.CreateObject((*r)[i], ".roots[" + std::to_string(i) + "]"));
                reader.ReadFields();
            }
        }
    } catch (...) {
        build.Abandon();
        scenes.UnloadSceneImmediate(scene);
        throw;
    }
    // The reader collects its errors in the context, so they are added here to those reported
    // directly. An earlier error keeps its place as the first.
    g_lastErrors += context.ErrorCount();
    if (g_lastError.empty()) g_lastError = context.FirstError();
    // Set before the objects are woken, so code run by Commit already finds the new scene active.
    // An additive load takes the role only when no scene has it.
    if (mode == LoadSceneMode::Single || !scenes.GetActiveScene()) scenes.SetActiveScene(scene);
    // Every object is woken before any Start runs (Start waits for the loop).
    build.Commit();
    scenes.sceneLoaded.Invoke(scene, mode);
    return scene;
}

// One type serves loads and unloads. A load goes through stage 0 (read), 1 (parse) and 2 (build);
// an unload uses only unloadTarget and ignores the stage.
class SceneLoadOperation : public AsyncOperation {
public:
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    int stage = 0;
    std::string text, described;
    nlohmann::json json;
    Scene* unloadTarget = nullptr; // unload operations
    bool isUnload = false;
};

// The per-engine queue of scene operations, advanced once per frame.
class SceneOperations : public EngineServer {
public:
    SceneOperations() {
        Engine::Get().AddSystem(LoopPhase::PreUpdate, "SceneLoader", [this] { Advance(); });
        Engine::Get().AddSystem(LoopPhase::EndOfFrame, "SceneUnloader", [this] { UnloadReplaced(); });
    }
    void Add(std::shared_ptr<SceneLoadOperation> op) { _ops.push_back(std::move(op)); }
    // A scene replaced during a frame: its objects read as destroyed now, the scene itself
    // goes at the end of the frame, when no component code of it can be running.
    void UnloadAtEndOfFrame(Scene* scene) {
        for (GameObject* root : scene->GetRootGameObjects()) Destroy(root);
        _replaced.push_back(scene);
    }

private:
    // Works on a moved-out list, so scenes replaced while it runs wait for the next pass. A
    // pointer is used only if it is still among the loaded scenes, because it may be listed twice:
    // with A loaded, Single loads of B and then C in one frame list A, A, B, and the second A is
    // skipped.
    void UnloadReplaced() {
        auto replaced = std::move(_replaced);
        _replaced.clear();
        SceneManager& scenes = Engine::Get().Scenes();
        for (Scene* s : replaced)
            for (int i = 0; i < scenes.sceneCount(); ++i)
                if (scenes.GetSceneAt(i) == s) {
                    scenes.UnloadSceneImmediate(s);
                    break;
                }
    }
    std::vector<Scene*> _replaced;

    // Does at most one stage per call. The activated flag is shared by all operations of a frame:
    // two loads started together both read in the first frame and parse in the second, then build
    // in the third and fourth. A load whose activation is held back doesn't set it and so doesn't
    // block those behind it.
    void Step(SceneLoadOperation& op, bool& activated) {
        switch (op.stage) {
        case 0:
            if (!ReadSceneFile(op.buildIndex, op.text, op.described)) {
                op.Finish("cannot read scene " + std::to_string(op.buildIndex));
                break;
            }
            op.SetProgress(0.45f);
            op.stage = 1;
            break;
        case 1:
            if (!ParseScene(op.text, op.described, op.json)) {
                op.Finish(op.described + ": not a valid JSON object");
                break;
            }
            op.text.clear();
            op.SetProgress(0.9f);
            op.stage = 2;
            break;
        default:
            // One activation per frame, in the order the loads were started.
            if (!op.allowSceneActivation() || activated) break;
            // Set before the build, so a build that throws still uses up this frame's activation.
            activated = true;
            BuildScene(op.buildIndex, op.json, op.described, op.mode);
            // The caller may hold the operation long after the load, so the parsed tree is dropped
            // now.
            op.json = nullptr;
            op.Finish();
            break;
        }
    }

    // Walks a copy of the list, since callbacks may add operations and so reallocate the original.
    // The shared pointers in the copy also keep each operation alive.
    void Advance() {
        auto ops = _ops; // operations started by callbacks wait for the next frame
        bool activated = false;
        for (auto& op : ops) {
            if (op->isDone()) continue;
            if (op->isUnload) {
                // The target may have gone since the request, for instance through a Single load.
                // It is compared by address only, and the operation finishes normally if it is no
                // longer loaded.
                Scene* target = op->unloadTarget;
                bool loaded = false;
                for (Scene* s : Engine::Get().Scenes().LoadedScenes()) loaded = loaded || s == target;
                if (loaded) Engine::Get().Scenes().UnloadSceneImmediate(target);
                op->Finish();
                continue;
            }
            // A read or a build that throws fails its load once, instead of throwing (and being
            // logged) again on every frame after.
            std::string failure;
            try {
                Step(*op, activated);
            } catch (const std::exception& e) {
                failure = e.what();
            } catch (...) {
                failure = "unknown failure";
            }
            if (failure.empty()) continue;
            // An operation already done has its result settled, so the exception is only logged.
            // Otherwise the load itself broke: its data is dropped and it finishes with the error,
            // which stops further steps.
            if (op->isDone()) {
                Log::Error("SceneLoader: a completion handler of scene " + std::to_string(op->buildIndex) +
                           " failed: " + failure);
                continue;
            }
            op->text.clear();
            op->json = nullptr;
            const std::string error = "SceneLoader: loading scene " + std::to_string(op->buildIndex) + " failed: " + failure;
            Report(error);
            op->Finish(error);
        }
        std::erase_if(_ops, [](auto& op) { return op->isDone(); });
    }
    std::vector<std::shared_ptr<SceneLoadOperation>> _ops;
};

// Outside a frame the old scenes are unloaded at once. Within one, component code of theirs may be
// on the call stack, so they are handed over for the end of the frame.
void ReplaceScenes() {
    Engine& engine = Engine::Get();
    SceneManager& scenes = engine.Scenes();
    if (!engine.IsInFrame()) {
        scenes.UnloadAllExcept(nullptr);
        return;
    }
    std::vector<Scene*> old;
    for (int i = 0; i < scenes.sceneCount(); ++i) old.push_back(scenes.GetSceneAt(i));
    for (Scene* s : old) engine.Server<SceneOperations>().UnloadAtEndOfFrame(s);
}

} // namespace

// A null result leaves the loaded scenes untouched, because reading and parsing both come before
// BuildScene replaces anything.
Scene* SceneLoader::LoadScene(int buildIndex, LoadSceneMode mode) {
    g_lastErrors = 0;
    g_lastError.clear();
    std::string text, described;
    nlohmann::json json;
    if (!ReadSceneFile(buildIndex, text, described) || !ParseScene(text, described, json)) return nullptr;
    return BuildScene(buildIndex, json, described, mode);
}

Scene* SceneLoader::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
    g_lastErrors = 0;
    g_lastError.clear();
    // Looked up after the clearing, so an unknown name leaves a count of 1. The second clearing in
    // the index overload loses nothing, as a found name reports no error.
    const int index = IndexOf(nameOrPath);
    return index < 0 ? nullptr : LoadScene(index, mode);
}

// Only a bad index gives null here. A file that can't be read or parsed shows up later, as an
// operation finished with an error.
std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    g_lastErrors = 0;
    g_lastError.clear();
    if (!Content::IsOpen() || buildIndex < 0 || buildIndex >= static_cast<int>(Content::Build().scenes.size())) {
        Report("SceneLoader: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->buildIndex = buildIndex;
    op->mode = mode;
    Engine::Get().Server<SceneOperations>().Add(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
    g_lastErrors = 0;
    g_lastError.clear();
    const int index = IndexOf(nameOrPath);
    return index < 0 ? nullptr : LoadSceneAsync(index, mode);
}

// Its errors go straight to the log, so the count and text of the last load stay as they were.
std::shared_ptr<AsyncOperation> SceneLoader::UnloadSceneAsync(Scene* scene) {
    SceneManager& scenes = Engine::Get().Scenes();
    bool loaded = false;
    for (int i = 0; i < scenes.sceneCount(); ++i) loaded = loaded || scenes.GetSceneAt(i) == scene;
    if (!scene || !loaded) {
        Log::Error("SceneLoader: the scene to unload is not loaded");
        return nullptr;
    }
    if (scenes.sceneCount() == 1) {
        Log::Error("SceneLoader: unloading the last loaded scene is not supported");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->isUnload = true;
    op->unloadTarget = scene;
    Engine::Get().Server<SceneOperations>().Add(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneLoader::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(Engine::Get().Scenes().GetSceneByBuildIndex(buildIndex));
}

int SceneLoader::LastErrorCount() { return g_lastErrors; }
const std::string& SceneLoader::LastError() { return g_lastError; }

} // namespace engine
