#pragma once
// The shared design of the music and effects systems: a singleton component that owns a pool
// of sources, its configuration, a mixer volume and a saved on/off flag. Callers play units
// and may stop them again; a system that is off plays nothing.

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>

#include "audio/AudioSystemAudioSource.h"
#include "audio/AudioSystemConfig.h"
#include "audio/AudioSystemPool.h"
#include "audio/AudioSystemSaveData.h"
#include "audio/AudioSystemUnit.h"
#include "audio/DummyAudioSystemExternalImplementation.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"

namespace qv {

template <typename T> class AudioSystemBase : public SingletonComponent<T> {
public:
    // The mixer parameter is set to 20 * log10 of the volume, clamped so that 0 is -80 dB.
    static constexpr float MinVolume = 0.0001f;

    virtual std::string ConfigKey() const = 0;
    virtual AudioSystemSaveData* SaveDataImpl() const = 0;

    void Initialize() override {
        SingletonComponent<T>::Initialize();
        _config = AudioSystemConfig::Find(ConfigKey());
        if (!_config) {
            _config = engine::ScriptableObject::CreateInstance<AudioSystemConfig>();
            _config->SetName(ConfigKey() + " config");
        }
        _saveData = SaveDataImpl();
        if (_saveData && _saveData->IsFirstLaunch) {
            _saveData->IsFirstLaunch = false;
            _saveData->IsEnabled = _config->DefaultAvailability();
        }
        if (!_implementation) _implementation = std::make_unique<DummyAudioSystemExternalImplementation>();
        if (!_pool) _pool = this->gameObject()->template GetComponentInChildren<AudioSystemPool>(true);
        if (!_pool) _pool = this->gameObject()->template AddComponent<AudioSystemPool>();
        std::shared_ptr<engine::AudioMixer> mixer = _config->Mixer();
        if (!mixer) {
            engine::Log::Warning("AudioSystem " + ConfigKey() +
                                 ": the configuration names no mixer; using a mixer of its own");
            mixer = AudioSystemPool::CreateDefaultMixer(ConfigKey());
        }
        _pool->Initialize(std::move(mixer));
        RefreshVolume();
    }

    bool IsAudioEnabled() const { return _saveData && _saveData->IsEnabled; }

    // The source used, or null when the system is off or the unit cannot play.
    virtual AudioSystemAudioSource* Play(const std::shared_ptr<AudioSystemUnit>& unit) {
        if (!IsAudioEnabled() || !unit || !unit->HasClips() || !_pool) return nullptr;
        if (_config && _config->HasDebug) engine::Log::Info("====PLAY AUDIO: " + unit->GetName());
        if (unit->HasPitch && std::find(_pitchUnits.begin(), _pitchUnits.end(), unit) == _pitchUnits.end()) {
            unit->SetPitchValue(unit->PitchStartValue);
            _pitchUnits.push_back(unit);
        }
        if (AudioSystemUnit* replaced = unit->Replace.Get())
            if (AudioSystemAudioSource* playing = _pool->FindPlaying(replaced)) playing->Stop();
        AudioSystemAudioSource* source = _pool->GetFreeSource();
        if (source) source->Play(unit);
        return source;
    }

    void Stop(const std::shared_ptr<AudioSystemUnit>& unit) {
        if (!_pool || !unit) return;
        if (AudioSystemAudioSource* source = _pool->FindPlaying(unit.get())) source->Stop();
    }
    void Stop(AudioSystemAudioSource* source) {
        if (source && source->IsAlive()) source->Stop();
    }
    virtual void StopAll() {
        for (AudioSystemAudioSource* source : Sources())
            source->Stop();
    }

    // Around advertisements: holds every busy source and tells the session hook.
    void PauseAll() {
        if (IsAudioEnabled())
            for (AudioSystemAudioSource* source : Sources())
                if (!source->IsFree()) source->Pause();
        _implementation->SwitchSessionActivity(false);
    }
    void ResumeAll() {
        _implementation->SwitchSessionActivity(true);
        if (IsAudioEnabled())
            for (AudioSystemAudioSource* source : Sources())
                source->Resume();
    }

    // Flips the saved flag (written at the next save) and the mixer volume.
    virtual void SwitchAudioAvailability() {
        if (_saveData) _saveData->IsEnabled = !_saveData->IsEnabled;
        RefreshVolume();
    }

    void SetVolume(float volume) {
        engine::AudioMixerGroup* group = _pool ? _pool->MixerGroup() : nullptr;
        engine::AudioMixer* mixer = group ? group->audioMixer() : (_pool ? _pool->Mixer() : nullptr);
        if (!mixer) return;
        const float clamped = std::isfinite(volume) ? std::clamp(volume, MinVolume, 1.f) : MinVolume;
        mixer->SetFloat(AudioSystemPool::MasterMixerGroupVolumeKey, 20.f * std::log10(clamped));
    }
    void RefreshVolume() { SetVolume(IsAudioEnabled() ? 1.f : 0.f); }

    // The rising pitch of recently played units falls back with scaled time.
    void Update() override {
        if (_pitchUnits.empty()) return;
        const float dt = engine::Time::deltaTime();
        for (const auto& unit : _pitchUnits)
            unit->SetPitchValue(unit->PitchValue() - unit->PitchDicreasePerSecondValue * dt);
        // Steps of a frame's time rarely land exactly on the start: a pitch within rounding of
        // it is put there and leaves the list.
        _pitchUnits.remove_if([](const std::shared_ptr<AudioSystemUnit>& unit) {
            const float start = unit->ClampPitch(unit->PitchStartValue);
            if (std::fabs(unit->PitchValue() - start) > 1e-4f) return false;
            unit->SetPitchValue(start);
            return true;
        });
    }

    AudioSystemPool* Pool() const { return _pool.Get(); }
    const std::shared_ptr<AudioSystemConfig>& Config() const { return _config; }
    const std::list<std::shared_ptr<AudioSystemUnit>>& PitchUnits() const { return _pitchUnits; }
    std::vector<AudioSystemAudioSource*> Sources() const {
        return _pool ? _pool->Sources() : std::vector<AudioSystemAudioSource*>{};
    }

protected:
    engine::Ref<AudioSystemPool> _pool;
    std::unique_ptr<AudioSystemExternalImplementation> _implementation;
    std::shared_ptr<AudioSystemConfig> _config;
    std::list<std::shared_ptr<AudioSystemUnit>> _pitchUnits;
    AudioSystemSaveData* _saveData = nullptr;
};

} // namespace qv
