#pragma once
// Haptics through the Android vibrator: amplitude-controlled one-shots and waveforms, available
// from API level 26. The level is read from the operating-system description ("Android OS 13 /
// API-33 (...)"); any other platform, or a description without a level, is not supported.

#include <cstdint>
#include <string>
#include <vector>

#include "services/haptics/TapticInvokerBase.h"

namespace qv {

class AndroidTapticInvoker : public TapticInvokerBase {
public:
    static constexpr int TapticSupportVersion = 26;
    static constexpr int LightDuration = 20;
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumDuration = 40;
    static constexpr int MediumAmplitude = 120;
    static constexpr int HeavyDuration = 80;
    static constexpr int HeavyAmplitude = 255;

    AndroidTapticInvoker();

    // The API level found in an operating-system description; 0 when it holds none.
    static int ParseSdkVersion(const std::string& operatingSystem);

    int SdkVersion() const { return _sdkVersion; }
    bool IsSupported() const override { return _sdkVersion >= TapticSupportVersion; }
    void Impact(ImpactFeedback feedback) override;
    void CustomImpact(float amplitude, float frequency) override;

private:
    void OneShot(std::int64_t milliseconds, int amplitude);
    void Waveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes, int repeat);

    int _sdkVersion = 0;
};

} // namespace qv
