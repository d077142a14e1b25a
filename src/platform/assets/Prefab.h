#pragma once
// A template (*.prefab.json): a hierarchy of scene objects kept outside every loaded scene,
// never woken, and copied into a scene by Instantiate.

#include <memory>

#include "platform/assets/Asset.h"

namespace engine {

class GameObject;
class Scene;

class Prefab : public Asset {
public:
    Prefab();
    ~Prefab() override;
    GameObject* Root() const { return _root; }
    Scene* HoldingScene() const { return _scene.get(); }
    void SetRoot(GameObject* root) { _root = root; }

private:
    std::unique_ptr<Scene> _scene;
    GameObject* _root = nullptr;
};

} // namespace engine
