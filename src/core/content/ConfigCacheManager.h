#pragma once
// Looks up the services that impacts and time texts use on every call (the delay manager, the
// texts settings, haptics, the call throttle, the sound-effects system) once, when it is first
// read, and keeps them: they live for the whole process.
//
// Two of them are reached through sources that their owners install: the texts settings come
// from the game container, and the sound-effects system plays through what the audio system
// installs. Without a source the cache holds nothing for that entry: time texts name no units
// and impacts play no sound.

#include <functional>
#include <memory>

#include "core/singletons/Singleton.h"
#include "platform/engine/objects/Object.h"

namespace qv {

class AudioSystemUnit;
class DelayManager;
class MulticallLockerManager;
class TapticManager;
struct TextsSettings;

// The sound-effects system as the cache hands it out: Play(unit) goes to the installed player.
class SfxAudioSystemLink {
public:
    using Player = std::function<void(const std::shared_ptr<AudioSystemUnit>&)>;
    SfxAudioSystemLink() = default;
    explicit SfxAudioSystemLink(Player player) : _player(std::move(player)) {}
    void Play(const std::shared_ptr<AudioSystemUnit>& unit) const {
        if (_player) _player(unit);
    }
    bool IsLinked() const { return static_cast<bool>(_player); }

private:
    Player _player;
};

class ConfigCacheManager : public Singleton<ConfigCacheManager> {
public:
    using TextsSettingsSource = std::function<std::shared_ptr<qv::TextsSettings>()>;
    // Asked once, when the cache is filled, so that reading it creates the system in order.
    using SfxAudioSystemSource = std::function<SfxAudioSystemLink()>;

    static void SetTextsSettingsSource(TextsSettingsSource source);
    static void SetSfxAudioSystemSource(SfxAudioSystemSource source);
    // Points time texts at the cached texts settings. Done when the program starts and again
    // whenever the cache is filled; call it after replacing the time texts' source elsewhere.
    static void InstallTimeTextsSource();

    void PostInitialize() override;

    const qv::TextsSettings* TextsSettings() const { return _textsSettings.get(); }
    qv::MulticallLockerManager* MulticallLockerManager() const { return _multicallLockerManager; }
    const SfxAudioSystemLink* SfxAudioSystem() const { return &_sfxAudioSystem; }
    qv::TapticManager* TapticManager() const { return _tapticManager; }
    qv::DelayManager* DelayManager() const;

private:
    std::shared_ptr<qv::TextsSettings> _textsSettings;
    qv::TapticManager* _tapticManager = nullptr;
    SfxAudioSystemLink _sfxAudioSystem;
    qv::MulticallLockerManager* _multicallLockerManager = nullptr;
    engine::Ref<qv::DelayManager> _delayManager;
};

} // namespace qv
