#pragma once
// Runs the screen-component contract on any subtree: collects the screen components under a
// root, creates them once, and shows and hides them in their order, for parts that live
// outside a screen (settings entries, rating stars, cards).

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class IScreenComponent;

class ScreenComponentCaller {
public:
    void Create();
    void Show();
    void Hide();

    engine::Ref<engine::GameObject> Root() const { return _root; }
    void SetRoot(engine::GameObject* root) { _root = root; }
    void SetDetectInactive(bool detectInactive) { _detectInactive = detectInactive; }
    void SetShouldClearOnHide(bool shouldClear) { _shouldClearOnHide = shouldClear; }
    int ComponentCount() const { return static_cast<int>(_childComponents.size()); }

private:
    static const engine::TypeRegistration reflection;
    struct Entry {
        // The component may be destroyed between a show and a hide; the handle tells.
        engine::Ref<engine::Component> owner;
        IScreenComponent* component = nullptr;
        IScreenComponent* Get() const { return owner ? component : nullptr; }
    };

    engine::Ref<engine::GameObject> _root;
    bool _detectInactive = false;
    bool _shouldClearOnHide = true;
    std::vector<Entry> _childComponents;
};

} // namespace qv
