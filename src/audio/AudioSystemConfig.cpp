/*
 * Finds a system's configuration by key in two places, the registry first, and registers the
 * fields the asset stores. A miss in both is logged and returned empty, which
 * AudioSystemBase::Initialize answers with a default instance.
 */
#include "audio/AudioSystemConfig.h"

#include "core/content/ConfigLookup.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {
std::shared_ptr<AudioSystemConfig> AudioSystemConfig::Find(const std::string& key) {
    std::shared_ptr<AudioSystemConfig> config;
    if (ConfigLookup::HasProvider()) config = ConfigLookup::Get<AudioSystemConfig>(key);
    // Reached also when the registry exists but returned nothing; key "Sfx" then loads
    // "Configs/Sfx config".
    if (!config && engine::Engine::Exists())
        config = engine::Resources::Load<AudioSystemConfig>("Configs/" + key + " config");
    if (!config) engine::Log::Error("Config not found AudioSystemConfig (" + key + ")");
    return config;
}

const engine::TypeRegistration AudioSystemConfig::reflection =
    engine::TypeBuilder<AudioSystemConfig, engine::ScriptableObject>()
        .Field("_isMainSystem", &AudioSystemConfig::_isMainSystem)
        .Field("_defaultAvailability", &AudioSystemConfig::_defaultAvailability)
        .Field("_mixer", &AudioSystemConfig::_mixer)
        .Field("HasDebug", &AudioSystemConfig::HasDebug);

} // namespace qv
