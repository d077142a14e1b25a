#pragma once
// A hook for a platform audio session that an audio system switches when it pauses and
// resumes everything (around advertisements). The game has no such session.

namespace qv {

class AudioSystemExternalImplementation {
public:
    virtual ~AudioSystemExternalImplementation() = default;
    virtual void SwitchSessionActivity(bool isActive) = 0;
};

} // namespace qv
