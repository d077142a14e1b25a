#pragma once
// The sources of one audio system, made as children of the pool: a few at start, more when
// every one is busy (the pool grows without limit and never shrinks). Every source plays
// through the system mixer's "Additional" group.

#include <memory>
#include <vector>

#include "audio/AudioSystemAudioSource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/objects/Component.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AudioSystemPool : public engine::Behaviour {
public:
    static constexpr const char* MasterMixerGroupVolumeKey = "Master";
    static constexpr const char* AdditionalMixerGroupId = "Additional";

    // A mixer with the shape the audio systems expect: "Master" over "Additional", the master
    // volume exposed as "Master". Used when a configuration names no mixer.
    static std::shared_ptr<engine::AudioMixer> CreateDefaultMixer(const std::string& name);

    // Takes the system's mixer and makes the first sources.
    void Initialize(std::shared_ptr<engine::AudioMixer> mixer);

    // The first free source in creation order, or a new one.
    AudioSystemAudioSource* GetFreeSource();
    // The first source whose unit is `unit`, which plays and is not stopping; null when none.
    AudioSystemAudioSource* FindPlaying(const AudioSystemUnit* unit) const;
    // The live sources in creation order.
    std::vector<AudioSystemAudioSource*> Sources() const;

    engine::AudioMixer* Mixer() const { return _mixer.get(); }
    engine::AudioMixerGroup* MixerGroup() const { return _mixerGroup.Get(); }
    int SourcesLimit() const { return _sourcesLimit; }
    void SetSourcesLimit(int limit) { _sourcesLimit = limit; }

private:
    static const engine::TypeRegistration reflection;
    AudioSystemAudioSource* CreateSource();

    int _sourcesLimit = 1;
    std::shared_ptr<AudioSystemAudioSource> _audioSourceTemplate;
    std::vector<engine::Ref<AudioSystemAudioSource>> _sources;
    std::shared_ptr<engine::AudioMixer> _mixer;
    engine::Ref<engine::AudioMixerGroup> _mixerGroup;
};

} // namespace qv
