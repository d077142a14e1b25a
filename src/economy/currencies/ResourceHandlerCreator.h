#pragma once
// A home for resource handlers that are components rather than plain singletons: one scene
// object, "ResourceHandlers", made on first use, kept across scene loads, and made again when it
// was destroyed. Nothing in the game keeps its handlers there yet.

#include "platform/engine/objects/GameObject.h"

namespace qv {

class ResourceHandlerCreator {
public:
    static engine::GameObject* HandlersRoot();

    // The handler component on the root, added when missing.
    template <typename H> static H* GetHandler() {
        engine::GameObject* root = HandlersRoot();
        if (!root) return nullptr;
        if (H* found = root->GetComponent<H>()) return found;
        return root->AddComponent<H>();
    }
};

} // namespace qv
