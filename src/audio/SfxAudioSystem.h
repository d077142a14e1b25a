#pragma once
// The sound-effects system. Switching it off mutes its mixer: effects already playing run on
// silently, new ones do not start.

#include "audio/AudioSystemBase.h"
#include "audio/SfxAudioSaveData.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class SfxAudioSystem : public AudioSystemBase<SfxAudioSystem> {
public:
    std::string ConfigKey() const override { return "Sfx"; }
    AudioSystemSaveData* SaveDataImpl() const override;

private:
    static const engine::TypeRegistration reflection;
    // Stands in when the save store has no effects data, so the flag still works for the run.
    mutable SfxAudioSaveData _unsavedData;
};

} // namespace qv
