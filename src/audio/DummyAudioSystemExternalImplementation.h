#pragma once
// The audio session hook that does nothing: what the audio systems use on every platform.

#include "audio/AudioSystemExternalImplementation.h"

namespace qv {

class DummyAudioSystemExternalImplementation : public AudioSystemExternalImplementation {
public:
    void SwitchSessionActivity(bool) override {}
};

} // namespace qv
