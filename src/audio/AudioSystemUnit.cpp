/*
 * Keeps a unit's shared pitch within its authored range and tells whether it has anything to play.
 * SetPitchValue passes through ClampPitch: with start 0 and maximum 4, a rise from 3.8 by 0.5 is
 * stored as 4.
 */
#include "audio/AudioSystemUnit.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/TypeBuilder.h"

namespace qv {

float AudioSystemUnit::ClampPitch(float value) const {
    // A unit authored with its start above its maximum still gets a defined pitch.
    const float low = std::min(PitchStartValue, PitchMaxValue);
    const float high = std::max(PitchStartValue, PitchMaxValue);
    // std::clamp would let a NaN through, and it would then stay in every later sum; infinities of
    // either sign also become the low end.
    if (!std::isfinite(value)) return low;
    return std::clamp(value, low, high);
}

void AudioSystemUnit::SetPitchValue(float value) {
    _pitchValue = ClampPitch(value);
}

void AudioSystemUnit::ResetPitch() {
    _pitchValue = std::min(PitchStartValue, PitchMaxValue);
}

// A list holding only empty slots counts as having no clips, just like an empty list.
bool AudioSystemUnit::HasClips() const {
    return std::any_of(Clips.begin(), Clips.end(), [](const auto& clip) { return clip != nullptr; });
}

} // namespace qv

QV_REFLECT_TYPE(qv::AudioSystemUnit, engine::ScriptableObject)
    .Field("Clips", &qv::AudioSystemUnit::Clips)
    .Field("IsLoop", &qv::AudioSystemUnit::IsLoop)
    .Field("Volume", &qv::AudioSystemUnit::Volume)
    .Field("IsSaveStop", &qv::AudioSystemUnit::IsSaveStop)
    .Field("StopFactor", &qv::AudioSystemUnit::StopFactor)
    .Field("Replace", &qv::AudioSystemUnit::Replace)
    .Field("HasPitch", &qv::AudioSystemUnit::HasPitch)
    .Field("PitchStartValue", &qv::AudioSystemUnit::PitchStartValue)
    .Field("PitchMaxValue", &qv::AudioSystemUnit::PitchMaxValue)
    .Field("PitchIncreaseValue", &qv::AudioSystemUnit::PitchIncreaseValue)
    .Field("PitchDicreasePerSecondValue", &qv::AudioSystemUnit::PitchDicreasePerSecondValue);
