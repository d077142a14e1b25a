#pragma once
// The configuration of one audio system: whether it is on at the first launch, its mixer and
// whether every play is logged. The music system reads the asset under the key "Music", the
// effects system under "Sfx".
//
// Where the assets come from is a seam: start-up code installs a lookup with SetLookup (the
// game-scene entry point's configuration registry); without one, Find loads
// "Configs/<key> config" from the resources.

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/audio/AudioMixer.h"

namespace qv {

class AudioSystemConfig : public engine::ScriptableObject {
public:
    using Lookup = std::function<std::shared_ptr<AudioSystemConfig>(const std::string& key)>;

    bool HasDebug = false;

    bool DefaultAvailability() const { return _defaultAvailability; }
    const std::shared_ptr<engine::AudioMixer>& Mixer() const { return _mixer; }
    void SetDefaultAvailability(bool value) { _defaultAvailability = value; }
    void SetMixer(std::shared_ptr<engine::AudioMixer> mixer) { _mixer = std::move(mixer); }

    static void SetLookup(Lookup lookup);
    // The configuration under the key, or an empty pointer (with an error logged).
    static std::shared_ptr<AudioSystemConfig> Find(const std::string& key);

private:
    friend struct AudioSystemConfigFields;
    bool _isMainSystem = false;
    bool _defaultAvailability = true;
    std::shared_ptr<engine::AudioMixer> _mixer;
};

} // namespace qv
