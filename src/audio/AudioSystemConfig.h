#pragma once
// The configuration of one audio system: whether it is on at the first launch, its mixer and
// whether every play is logged. The music system reads the asset under the key "Music", the
// effects system under "Sfx".
//
// They come from the game-scene entry point's configuration registry (ConfigLookup) once it
// serves lookups; before that, and for an asset it does not list, from the resources at
// "Configs/<key> config".

#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/audio/AudioMixer.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AudioSystemConfig : public engine::ScriptableObject {
public:
    bool HasDebug = false;

    bool DefaultAvailability() const { return _defaultAvailability; }
    const std::shared_ptr<engine::AudioMixer>& Mixer() const { return _mixer; }
    void SetDefaultAvailability(bool value) { _defaultAvailability = value; }
    void SetMixer(std::shared_ptr<engine::AudioMixer> mixer) { _mixer = std::move(mixer); }

    // The configuration under the key, or an empty pointer (with an error logged).
    static std::shared_ptr<AudioSystemConfig> Find(const std::string& key);

private:
    static const engine::TypeRegistration reflection;
    bool _isMainSystem = false;
    bool _defaultAvailability = true;
    std::shared_ptr<engine::AudioMixer> _mixer;
};

} // namespace qv
