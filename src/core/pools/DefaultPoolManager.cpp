/*
 * Finds pools by template name and creates them on first request, with this manager's transform as
 * owner of the idle objects.
 */
#include "core/pools/DefaultPoolManager.h"

namespace qv {

DefaultPoolManager::Container* DefaultPoolManager::FindContainer(const std::string& name) const {
    auto it = _containers.find(name);
    return it == _containers.end() ? nullptr : it->second.get();
}

DefaultPoolManager::Container* DefaultPoolManager::GetContainer(engine::Component* source) {
    const std::string& name = source->gameObject()->GetName();
    // The first template of a name defines the pool; later ones with that name get the same
    // container.
    if (Container* known = FindContainer(name)) return known;
    auto made = std::make_unique<Container>(source, transform());
    // Taken before the move empties made; it stays valid when the map rehashes, because the map
    // holds only the pointer.
    Container* raw = made.get();
    _containers.emplace(name, std::move(made));
    return raw;
}

} // namespace qv
