#pragma once
// Mutes the audio tracks of a timeline the way the audio systems are switched, so a cut-scene
// stays silent when the player has switched music or effects off.

namespace engine {
class PlayableDirector;
}

namespace qv {

class TimelineUtils {
public:
    // Sets the muted flag of every audio track of the director's timeline (other tracks keep
    // theirs). With rebuilding, the director's graph is built again at the same playback time.
    static void SwitchMuting(engine::PlayableDirector* director, bool isActive, bool withRebuilding);
    static void SwitchEnablingLikeSfx(engine::PlayableDirector* director, bool withRebuilding);
    static void SwitchEnablingLikeAudio(engine::PlayableDirector* director, bool withRebuilding);
};

} // namespace qv
