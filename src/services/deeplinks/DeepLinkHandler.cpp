/*
 * Compares the incoming value with the configured keys and runs Apply on the match; without one it
 * logs a warning and changes nothing.
 */
#include "services/deeplinks/DeepLinkHandler.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/deeplinks/DeepLinkImplementation.h"

namespace qv {

// The comparison is exact, case included. Empty slots in the list are skipped, and of two entries
// with the same key the first wins.
std::shared_ptr<DeepLinkImplementation> DeepLinkHandler::GetImplementation(const std::string& key) const {
    for (const auto& implementation : _implementations)
        if (implementation && implementation->Key() == key) return implementation;
    return nullptr;
}

void DeepLinkHandler::HandleDeepLink(const std::string& value) {
    if (const auto implementation = GetImplementation(value)) {
        implementation->Apply();
        return;
    }
    // The value comes from outside: only its length is logged.
    engine::Log::Warning("DeepLinkHandler: a deep link (" + std::to_string(value.size()) + " characters) matches no key");
}

const engine::TypeRegistration DeepLinkHandler::reflection =
    engine::TypeBuilder<DeepLinkHandler, engine::Behaviour>().Field("_implementations", &DeepLinkHandler::_implementations);

} // namespace qv
