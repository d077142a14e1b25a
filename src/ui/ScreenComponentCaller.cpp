/*
 * Gathers the screen components under a root into a list sorted by Order() and passes Create, Show
 * and Hide on to them in that order. Show fills an empty list through Create, and Hide empties it
 * again unless told to keep it.
 */
#include "ui/ScreenComponentCaller.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"
#include "ui/IScreenComponent.h"

namespace qv {

void ScreenComponentCaller::Create() {
    // Without a root, the list collected earlier stays as it is.
    if (!_root) return;
    _childComponents.clear();
    for (IScreenComponent* component : _root->GetComponentsInChildren<IScreenComponent>(_detectInactive))
        _childComponents.push_back(
            {engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(component)), component});
    // The sort is stable, so components with equal Order() keep the order in which the subtree
    // search returned them.
    std::stable_sort(_childComponents.begin(), _childComponents.end(), [](const Entry& a, const Entry& b) {
        return a.component->Order() < b.component->Order();
    });
    // A component's Create may destroy another one, so each is checked when its turn comes.
    for (const Entry& entry : std::vector<Entry>(_childComponents))
        if (IScreenComponent* component = entry.Get()) component->Create();
}

void ScreenComponentCaller::Show() {
    if (_childComponents.empty()) Create();
    // Walks a copy, because a component's call may lead back here and change the list.
    for (const Entry& entry : std::vector<Entry>(_childComponents)) {
        if (IScreenComponent* component = entry.Get()) {
            component->Initialize(nullptr);
            // Initialize may destroy the component, so the handle is asked again before Show.
            if ((component = entry.Get())) component->Show();
        }
    }
}

void ScreenComponentCaller::Hide() {
    for (const Entry& entry : std::vector<Entry>(_childComponents))
        if (IScreenComponent* component = entry.Get()) component->Hide();
    // An empty list makes the next Show collect the subtree afresh, picking up children added
    // since.
    if (_shouldClearOnHide) _childComponents.clear();
}

const engine::TypeRegistration ScreenComponentCaller::reflection =
    engine::TypeBuilder<ScreenComponentCaller, void>()
        .Field("_root", &ScreenComponentCaller::_root)
        .Field("_detectInactive", &ScreenComponentCaller::_detectInactive)
        .Field("_shouldClearOnHide", &ScreenComponentCaller::_shouldClearOnHide);

} // namespace qv
