#pragma once
// The music system. Music asked for while music is off is remembered (one track per unit)
// and starts when the player switches music on; switching off holds what plays.

#include <vector>

#include "audio/AudioSystemBase.h"
#include "audio/MusicAudioSaveData.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class MusicAudioSystem : public AudioSystemBase<MusicAudioSystem> {
public:
    std::string ConfigKey() const override { return "Music"; }
    AudioSystemSaveData* SaveDataImpl() const override;

    // After every play: the source used, or null when nothing played (not raised for music
    // remembered while off).
    engine::Event<AudioSystemAudioSource*> OnPlay;

    AudioSystemAudioSource* Play(const std::shared_ptr<AudioSystemUnit>& unit) override;
    void StopAll() override;
    void SwitchAudioAvailability() override;

    const std::vector<std::shared_ptr<AudioSystemUnit>>& DelayedUnits() const { return _delayedUnits; }

private:
    static const engine::TypeRegistration reflection;
    std::vector<std::shared_ptr<AudioSystemUnit>> _delayedUnits;
    // Stands in when the save store has no music data, so the flag still works for the run.
    mutable MusicAudioSaveData _unsavedData;
};

} // namespace qv
