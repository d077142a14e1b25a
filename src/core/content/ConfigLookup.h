#pragma once
// How services reach their configuration assets until the game-scene entry point serves them:
// a provider that the entry point installs, asked by asset type and key. Without a provider
// (or when it has no such asset) a lookup gives null and the caller keeps its built-in
// defaults.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/assets/Asset.h"

namespace qv {

class ConfigLookup {
public:
    using Provider = std::function<std::shared_ptr<engine::ScriptableObject>(std::type_index type,
                                                                             const std::string& key)>;

    static void SetProvider(Provider provider);
    static bool HasProvider();

    template <typename T> static std::shared_ptr<T> Get(const std::string& key = {}) {
        return std::dynamic_pointer_cast<T>(Find(std::type_index(typeid(T)), key));
    }

private:
    static std::shared_ptr<engine::ScriptableObject> Find(std::type_index type, const std::string& key);
};

} // namespace qv
