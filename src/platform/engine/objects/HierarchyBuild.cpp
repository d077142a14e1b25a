#include "platform/engine/objects/HierarchyBuild.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

HierarchyBuild::HierarchyBuild() : _engine(&Engine::Get()), _outer(_engine->_currentBuild) {
    _engine->_currentBuild = this;
}

HierarchyBuild::~HierarchyBuild() { Abandon(); }

void HierarchyBuild::Abandon() {
    if (!_open) return;
    Close();
    // Half-built objects never woke: they go without callbacks.
    auto roots = std::move(_roots);
    _roots.clear();
    for (auto& root : roots)
        if (GameObject* go = root.Get()) DestroyImmediate(go);
}

void HierarchyBuild::Close() {
    _open = false;
    // Builds are scopes, so the innermost open one is this.
    if (_engine->_currentBuild == this) _engine->_currentBuild = _outer;
}

void HierarchyBuild::AddRoot(GameObject* root) {
    if (root) _roots.emplace_back(root);
}

void HierarchyBuild::CommitAsleep() {
    if (!_open) return;
    Close();
    _roots.clear();
}

void HierarchyBuild::Commit() {
    if (!_open) return;
    Close();
    auto roots = std::move(_roots);
    _roots.clear();
    if (_outer) {
        for (auto& r : roots) _outer->_roots.push_back(std::move(r));
        return;
    }
    for (auto& root : roots) {
        GameObject* go = root.Get();
        // Waking a root wakes its subtree; a root that was parented under another one meanwhile
        // is already awake by then and its own pass changes nothing.
        if (go && _engine->Scenes().IsLoadedScene(go->scene())) go->Awaken();
    }
}

} // namespace engine
