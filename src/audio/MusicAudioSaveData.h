#pragma once
// Whether music are on; file "MusicAudioSaveData.quorvsave", legacy key "is_audio_enabled".

#include "audio/AudioSystemSaveData.h"

namespace qv {

class MusicAudioSaveData : public AudioSystemSaveData {
public:
    static constexpr const char* LegacySaveKey = "is_audio_enabled";

protected:
    std::string LegacyKey() const override { return LegacySaveKey; }
};

} // namespace qv
