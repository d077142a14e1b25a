/*
 * Keeps one shared scene object behind a function-local reference and builds it on demand.
 */
#include "economy/currencies/ResourceHandlerCreator.h"

#include "core/components/SimpleSceneObjects.h"
#include "platform/engine/objects/Object.h"

namespace qv {

namespace {
engine::Ref<engine::GameObject>& Root() {
    static engine::Ref<engine::GameObject> root;
    return root;
}
} // namespace

engine::GameObject* ResourceHandlerCreator::HandlersRoot() {
    engine::Ref<engine::GameObject>& root = Root();
    // The reference tests false once its object is destroyed, so the next call builds a new root.
    if (!root) {
        engine::GameObject* made = engine::GameObject::Create("ResourceHandlers");
        made->AddComponent<PersistentSceneObject>();
        root = made;
    }
    return root.Get();
}

} // namespace qv
