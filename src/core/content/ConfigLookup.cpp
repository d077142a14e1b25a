/*
 * Keeps one provider for the whole program in a function-local static, built on first use, so
 * installing it from another file's static initialiser is safe whatever the start-up order.
 */
#include "core/content/ConfigLookup.h"

#include <utility>

namespace qv {

namespace {
ConfigLookup::Provider& Current() {
    static ConfigLookup::Provider provider;
    return provider;
}
} // namespace

void ConfigLookup::SetProvider(Provider provider) {
    Current() = std::move(provider);
}

bool ConfigLookup::HasProvider() {
    return static_cast<bool>(Current());
}

std::shared_ptr<engine::ScriptableObject> ConfigLookup::Find(std::type_index type, const std::string& key) {
    const Provider& provider = Current();
    return provider ? provider(type, key) : nullptr;
}

} // namespace qv
