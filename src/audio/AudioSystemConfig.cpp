#include "audio/AudioSystemConfig.h"

#include "platform/assets/Resources.h"
#include "platform/engine/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {
namespace {
AudioSystemConfig::Lookup& InstalledLookup() {
    static AudioSystemConfig::Lookup lookup;
    return lookup;
}
} // namespace

void AudioSystemConfig::SetLookup(Lookup lookup) {
    InstalledLookup() = std::move(lookup);
}

std::shared_ptr<AudioSystemConfig> AudioSystemConfig::Find(const std::string& key) {
    std::shared_ptr<AudioSystemConfig> config;
    if (InstalledLookup())
        config = InstalledLookup()(key);
    else if (engine::Engine::Exists())
        config = engine::Resources::Load<AudioSystemConfig>("Configs/" + key + " config");
    if (!config) engine::Log::Error("Config not found AudioSystemConfig (" + key + ")");
    return config;
}

// Declared here so that the registration may read the private editor fields.
struct AudioSystemConfigFields {
    static const engine::TypeRegistration registration;
};
const engine::TypeRegistration AudioSystemConfigFields::registration =
    engine::TypeBuilder<AudioSystemConfig, engine::ScriptableObject>()
        .Field("_isMainSystem", &AudioSystemConfig::_isMainSystem)
        .Field("_defaultAvailability", &AudioSystemConfig::_defaultAvailability)
        .Field("_mixer", &AudioSystemConfig::_mixer)
        .Field("HasDebug", &AudioSystemConfig::HasDebug);

} // namespace qv
