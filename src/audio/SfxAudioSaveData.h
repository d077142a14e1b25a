#pragma once
// Whether sound effects are on; file "SfxAudioSaveData.quorvsave", legacy key "is_sfx_enabled".

#include "audio/AudioSystemSaveData.h"

namespace qv {

class SfxAudioSaveData : public AudioSystemSaveData {
public:
    static constexpr const char* LegacySaveKey = "is_sfx_enabled";

protected:
    std::string LegacyKey() const override { return LegacySaveKey; }
};

} // namespace qv
