#pragma once
// Scenes: several can be loaded at once; one is active (new objects go there); one special
// scene holds the objects that survive scene loads.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }
    int handle() const { return _handle; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Takes ownership of a root object (moving it from wherever it was).
    void AddRoot(std::unique_ptr<GameObject> object);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    friend class Engine;
    friend void DestroyImmediate(Object* object);
    friend void DontDestroyOnLoad(GameObject* object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void DestroyAllImmediate();

    std::string _name;
    std::string _path;
    int _buildIndex;
    int _handle;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // An empty loaded scene (not the active one unless none is).
    Scene* CreateScene(std::string name, int buildIndex = -1, std::string path = {});
    Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneAt(int index) const;
    int sceneCount() const { return static_cast<int>(_scenes.size()); }
    std::vector<Scene*> LoadedScenes() const;
    // Whether the scene is one of LoadedScenes() (without making the list).
    bool IsLoadedScene(const Scene* scene) const;
    // The scene of objects that survive scene loads (created on first use).
    Scene* DontDestroyOnLoadScene();
    // Destroys every object of the scene now and removes it. The last ordinary scene cannot
    // be unloaded while it is the only one.
    bool UnloadSceneImmediate(Scene* scene);
    // Unloads every ordinary scene (used by single-mode loads).
    void UnloadAllExcept(Scene* keep);
    void Clear();

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

private:
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _dontDestroy;
    Scene* _active = nullptr;
};

} // namespace engine
