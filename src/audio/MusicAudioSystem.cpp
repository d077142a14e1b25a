#include "audio/MusicAudioSystem.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"
#include "save/QuorvalenSave.h"

namespace qv {

AudioSystemSaveData* MusicAudioSystem::SaveDataImpl() const {
    if (auto* data = QuorvalenSave::Instance()->GetData<MusicAudioSaveData>()) return data;
    engine::Log::Error(
        "MusicAudioSystem: the save store has no MusicAudioSaveData; the music flag is not saved");
    return &_unsavedData;
}

AudioSystemAudioSource* MusicAudioSystem::Play(const std::shared_ptr<AudioSystemUnit>& unit) {
    AudioSystemAudioSource* source = AudioSystemBase::Play(unit);
    if (source) {
        OnPlay.Invoke(source);
    } else if (!IsAudioEnabled()) {
        // Only what could play is remembered, and each unit once: asking for the level music
        // on every level while music is off must not queue it many times over.
        if (unit && unit->HasClips() &&
            std::find(_delayedUnits.begin(), _delayedUnits.end(), unit) == _delayedUnits.end())
            _delayedUnits.push_back(unit);
    } else {
        OnPlay.Invoke(nullptr);
    }
    return source;
}

void MusicAudioSystem::StopAll() {
    AudioSystemBase::StopAll();
    _delayedUnits.clear();
}

void MusicAudioSystem::SwitchAudioAvailability() {
    AudioSystemBase::SwitchAudioAvailability();
    const bool enabled = IsAudioEnabled();
    for (AudioSystemAudioSource* source : Sources()) {
        if (enabled)
            source->Resume();
        else
            source->Pause();
    }
    if (!enabled) return;
    auto delayed = std::move(_delayedUnits);
    _delayedUnits.clear();
    // A unit asked for again while its paused source waited is playing once more now.
    for (const auto& unit : delayed) {
        const auto sources = Sources();
        const bool resumed = std::any_of(sources.begin(), sources.end(), [&unit](AudioSystemAudioSource* source) {
            return source->CurrentUnit() == unit && source->IsPlaying() && !source->IsStopping();
        });
        if (!resumed) Play(unit);
    }
}

const engine::TypeRegistration MusicAudioSystem::reflection =
    engine::TypeBuilder<MusicAudioSystem, engine::Behaviour>().Field("_pool", &MusicAudioSystem::_pool);

} // namespace qv
