/*
 * Turns an audio system's on/off state into the muted flag of a timeline's audio tracks; both
 * SwitchEnabling methods invert the state and leave the work to SwitchMuting.
 */
#include "audio/TimelineUtils.h"

#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include "platform/animation/PlayableDirector.h"

namespace qv {

void TimelineUtils::SwitchMuting(engine::PlayableDirector* director, bool isActive, bool withRebuilding) {
    if (!director || !director->IsAlive() || !director->playableAsset) return;
    for (engine::TrackAsset& track : director->playableAsset->tracks)
        if (track.type == engine::TrackType::Audio) track.muted = isActive;
    if (!withRebuilding) return;
    // Read before the rebuild and written back after it: a cut-scene at 3.5 seconds goes on from
    // 3.5.
    const double time = director->time();
    director->RebuildGraph();
    director->SetTime(time);
}

void TimelineUtils::SwitchEnablingLikeSfx(engine::PlayableDirector* director, bool withRebuilding) {
    const SfxAudioSystem* sfx = SfxAudioSystem::Instance();
    // A missing system counts as switched off, so the tracks are muted.
    SwitchMuting(director, !(sfx && sfx->IsAudioEnabled()), withRebuilding);
}

void TimelineUtils::SwitchEnablingLikeAudio(engine::PlayableDirector* director, bool withRebuilding) {
    const MusicAudioSystem* music = MusicAudioSystem::Instance();
    SwitchMuting(director, !(music && music->IsAudioEnabled()), withRebuilding);
}

} // namespace qv
