#pragma once
// The ears of the scene: 3D sources are heard relative to the enabled listener (the one
// enabled last when several are). Also the global pause and volume of all audio.

#include "platform/engine/objects/Component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // While paused, sources stop advancing and fall silent (they still report playing),
    // except those with ignoreListenerPause.
    static bool pause();
    static void SetPause(bool paused);
    // Linear factor on everything heard, in [0, 1].
    static float volume();
    static void SetVolume(float value);
};

} // namespace engine
