/*
 * Owns the root objects of each scene and the list of loaded scenes. Roots enter and leave a scene
 * as unique_ptrs through AddRoot and TakeRoot, so re-parenting hands over ownership without
 * destroying anything. The manager keeps the ordinary scenes in one list and the surviving scene
 * apart from it, which is why lookups by name, build index or position do not see that one.
 * Unloading first takes the scene off the list, then destroys its objects, then picks a new active
 * scene and raises the events.
 */
#include "platform/engine/objects/Scene.h"

#include <algorithm>

#include "platform/engine/runtime/Engine.h"

namespace engine {

namespace {
int g_nextSceneHandle = 1;
}

Scene::Scene(std::string name, int buildIndex, std::string path)
    : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex), _handle(g_nextSceneHandle++) {}

Scene::~Scene() { DestroyAllImmediate(); }

// Roots waiting for destruction are left out, so the result can be shorter than rootCount().
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(_roots.size());
    for (auto& r : _roots)
        if (!r->_destroyPending) result.push_back(r.get());
    return result;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->_parent = nullptr;
    object->SetSceneRecursive(this);
    _roots.push_back(std::move(object));
}

// Gives up ownership only: the object's _parent and _scene stay as they were, and the caller must
// set them. Returns null when the object is not a root here.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    // From the newest root: an object is mostly taken soon after it was made a root (built
    // as one, then given a parent), and a scene of a crowd has many roots.
    for (auto it = _roots.end(); it != _roots.begin();) {
        --it;
        if (it->get() == object) {
            auto owned = std::move(*it);
            _roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Scene::DestroyAllImmediate() {
    // Destroy from the last root so the callbacks see a stable list.
    while (!_roots.empty()) {
        GameObject* last = _roots.back().get();
        DestroyImmediate(last);
        // Guarantees progress if the root is still listed after the call. Only the pointer is
        // compared, as the object may be gone. Roots that callbacks add meanwhile are destroyed
        // too, because the loop runs until the list is empty.
        if (!_roots.empty() && _roots.back().get() == last) _roots.pop_back();
    }
    _loaded = false;
}

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { Clear(); }

void SceneManager::Clear() {
    while (!_scenes.empty()) {
        auto scene = std::move(_scenes.back());
        _scenes.pop_back();
        scene->DestroyAllImmediate();
    }
    if (_dontDestroy) {
        _dontDestroy->DestroyAllImmediate();
        _dontDestroy.reset();
    }
    _active = nullptr;
}

Scene* SceneManager::CreateScene(std::string name, int buildIndex, std::string path) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex, std::move(path)));
    Scene* scene = _scenes.back().get();
    // The first scene becomes active without raising activeSceneChanged.
    if (!_active) _active = scene;
    return scene;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == _dontDestroy.get()) {
        Log::Error("SceneManager: cannot make a scene active that is not loaded");
        return false;
    }
    Scene* previous = _active;
    _active = scene;
    // Choosing the scene that is already active succeeds without an event.
    if (previous != scene) activeSceneChanged.Invoke(previous, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : _scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : _scenes)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_scenes.size())) return nullptr;
    return _scenes[index].get();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> result;
    for (auto& s : _scenes) result.push_back(s.get());
    if (_dontDestroy) result.push_back(_dontDestroy.get());
    return result;
}

bool SceneManager::IsLoadedScene(const Scene* scene) const {
    // Needed before the next test: until the surviving scene is created its pointer is null, and a
    // null argument would match it.
    if (!scene) return false;
    if (scene == _dontDestroy.get()) return true;
    for (auto& s : _scenes)
        if (s.get() == scene) return true;
    return false;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    if (!_dontDestroy) _dontDestroy = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return _dontDestroy.get();
}

bool SceneManager::UnloadSceneImmediate(Scene* scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it == _scenes.end()) {
        Log::Error("SceneManager: the scene to unload is not loaded");
        return false;
    }
    // Holding the scene here keeps it valid for both events below, although callbacks run by the
    // destruction no longer find it in the list.
    auto owned = std::move(*it);
    _scenes.erase(it);
    owned->DestroyAllImmediate();
    if (_active == scene) {
        // The oldest remaining scene takes over; with none left the active scene becomes null.
        Scene* next = _scenes.empty() ? nullptr : _scenes.front().get();
        _active = next;
        activeSceneChanged.Invoke(scene, next);
    }
    sceneUnloaded.Invoke(owned.get());
    return true;
}

void SceneManager::UnloadAllExcept(Scene* keep) {
    // Collected first because each unload erases from _scenes, which would invalidate a loop over
    // it.
    std::vector<Scene*> victims;
    for (auto& s : _scenes)
        if (s.get() != keep) victims.push_back(s.get());
    for (Scene* s : victims) UnloadSceneImmediate(s);
}

} // namespace engine
