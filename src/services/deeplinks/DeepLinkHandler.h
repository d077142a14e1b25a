#pragma once
// Maps a deep link to its configured action (Prefabs/DeepLinkHandler lists them). A deep
// link's value only selects one of the configured keys; a value that names none does nothing.

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class DeepLinkImplementation;

class DeepLinkHandler : public SingletonComponentResource<DeepLinkHandler> {
public:
    std::shared_ptr<DeepLinkImplementation> GetImplementation(const std::string& key) const;
    void HandleDeepLink(const std::string& value);

    // Authored data.
    std::vector<std::shared_ptr<DeepLinkImplementation>> _implementations;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
