/*
 * Keeps one process-wide table from type names to factories: registering a name again replaces its
 * factory, and an unknown name gives an empty function that must be tested before it is called.
 */
#include "platform/animation/StateMachineBehaviour.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::string, StateMachineBehaviour::Factory>& Registry() {
    // Built on first use, so static initialisers in other files can register types at any time.
    static std::unordered_map<std::string, StateMachineBehaviour::Factory> registry;
    return registry;
}
} // namespace

void StateMachineBehaviour::RegisterType(const std::string& typeName, Factory factory) {
    Registry()[typeName] = std::move(factory);
}

StateMachineBehaviour::Factory StateMachineBehaviour::FindType(const std::string& typeName) {
    auto it = Registry().find(typeName);
    return it == Registry().end() ? Factory{} : it->second;
}

} // namespace engine
