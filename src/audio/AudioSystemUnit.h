#pragma once
// A sound as designers describe it: the clips to pick from, volume, looping, how it stops,
// which sound it cuts off, and an optional pitch that rises with every play and falls back
// with time. The current pitch lives on the asset, so every play of the unit shares it.

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/audio/AudioClip.h"

namespace qv {

class AudioSystemUnit : public engine::ScriptableObject {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> Clips;
    bool IsLoop = false;
    float Volume = 1;
    // Stopping fades out instead of cutting.
    bool IsSaveStop = true;
    // While fading, the share of the starting volume removed per frame.
    float StopFactor = 0.2f;
    // Starting this unit stops one source that plays that unit. Held weakly: units may name
    // each other.
    engine::Ref<AudioSystemUnit> Replace;
    bool HasPitch = false;
    float PitchStartValue = 0;
    float PitchMaxValue = 4;
    float PitchIncreaseValue = 0.5f;
    float PitchDicreasePerSecondValue = 1;

    float PitchValue() const { return _pitchValue; }
    // Clamped to [PitchStartValue, PitchMaxValue].
    void SetPitchValue(float value);
    void ResetPitch();
    float ClampPitch(float value) const;
    bool HasClips() const;

private:
    float _pitchValue = 0;
};

} // namespace qv
