/*
 * Builds and hands out the sources of one audio system. Initialize stores the mixer and its group
 * first, because CreateSource routes each new source into that group; afterwards GetFreeSource
 * reuses an idle source or makes another. The list holds engine references, and every walk over it
 * skips the empty ones.
 */
#include "audio/AudioSystemPool.h"

#include <algorithm>

#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

std::shared_ptr<engine::AudioMixer> AudioSystemPool::CreateDefaultMixer(const std::string& name) {
    auto mixer = std::make_shared<engine::AudioMixer>(name);
    mixer->AddGroup(AdditionalMixerGroupId);
    mixer->ExposeParameter(MasterMixerGroupVolumeKey, "Master");
    return mixer;
}

void AudioSystemPool::Initialize(std::shared_ptr<engine::AudioMixer> mixer) {
    _mixer = std::move(mixer);
    const auto groups =
        _mixer ? _mixer->FindMatchingGroups(AdditionalMixerGroupId) : std::vector<engine::AudioMixerGroup*>{};
    // With several matching groups the first is used; with none the group stays null, and
    // SetVolume in the base system falls back to the mixer itself.
    _mixerGroup = groups.empty() ? nullptr : groups.front();
    if (_mixer && !_mixerGroup)
        engine::Log::Warning("AudioSystemPool: mixer '" + _mixer->GetName() + "' has no group matching \"" +
                             AdditionalMixerGroupId + "\"");
    // Sources made before this call still point at the earlier group, so they are routed again.
    for (auto* source : Sources())
        if (engine::AudioSource* engineSource = source->Source())
            engineSource->outputAudioMixerGroup = _mixerGroup;
    // The limit is a starting count, not a cap: 0 or a negative value still gives 1.
    const int first = std::max(1, _sourcesLimit);
    while (static_cast<int>(Sources().size()) < first)
        CreateSource();
}

AudioSystemAudioSource* AudioSystemPool::CreateSource() {
    AudioSystemAudioSource* made = nullptr;
    if (_audioSourceTemplate) {
        made = engine::Instantiate(_audioSourceTemplate.get(), transform());
    } else {
        auto* go = engine::GameObject::Create("AudioSystemAudioSource");
        go->transform()->SetParent(transform(), false);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        made = go->AddComponent<AudioSystemAudioSource>();
    }
    if (!made) {
        engine::Log::Error("AudioSystemPool: cannot make an audio source");
        return nullptr;
    }
    // The loop in Initialize reaches only sources that exist by then, so one made later gets its
    // group here.
    if (engine::AudioSource* engineSource = made->Source()) engineSource->outputAudioMixerGroup = _mixerGroup;
    _sources.emplace_back(made);
    return made;
}

AudioSystemAudioSource* AudioSystemPool::GetFreeSource() {
    // Nothing is reserved: a source stays free until it plays, so two calls with no Play between
    // them can return the same one.
    for (auto& source : _sources)
        if (source && source->IsFree()) return source.Get();
    return CreateSource();
}

AudioSystemAudioSource* AudioSystemPool::FindPlaying(const AudioSystemUnit* unit) const {
    if (!unit) return nullptr;
    // A source keeps its unit after a clip ends by itself, so matching the unit is not enough. One
    // that is fading out is passed over, since its stop is already under way.
    for (const auto& source : _sources)
        if (source && source->CurrentUnit().get() == unit && source->IsPlaying() && !source->IsStopping())
            return source.Get();
    return nullptr;
}

std::vector<AudioSystemAudioSource*> AudioSystemPool::Sources() const {
    std::vector<AudioSystemAudioSource*> live;
    live.reserve(_sources.size());
    for (const auto& source : _sources)
        if (source) live.push_back(source.Get());
    return live;
}

const engine::TypeRegistration AudioSystemPool::reflection =
    engine::TypeBuilder<AudioSystemPool, engine::Behaviour>()
        .Field("_sourcesLimit", &AudioSystemPool::_sourcesLimit)
        .Field("_audioSourceTemplate", &AudioSystemPool::_audioSourceTemplate);

} // namespace qv
