#include "core/singletons/SingletonRegistry.h"

#include <vector>

#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/runtime/Engine.h"

namespace qv {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void SingletonRegistry::RegisterReset(std::function<void()> reset) {
    static const bool hooked = [] {
        engine::Engine::AddShutdownHook([] { SingletonRegistry::ResetAll(); });
        return true;
    }();
    (void)hooked;
    Resets().push_back(std::move(reset));
}

void SingletonRegistry::ResetAll() {
    // Newest first, so services made later (which may lean on earlier ones) go first.
    auto& resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

engine::GameObject* SingletonRegistry::InstantiateTemplate(const std::string& resourcePath) {
    // Without a content pack (plain unit tests) there are no templates to find.
    if (!engine::Content::IsOpen() || !engine::Engine::Exists()) return nullptr;
    auto templ = engine::Resources::Load<engine::GameObject>(resourcePath);
    return templ ? engine::Instantiate(templ) : nullptr;
}

} // namespace qv
