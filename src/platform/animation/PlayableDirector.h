#pragma once
// Plays a timeline on a scene object: play, pause, resume and stop, the playback time, and the
// markers the playhead passes delivered to the object's notification receivers (once each pass;
// retroactive markers also when playback starts past them). The "graph" is the director's view of
// the timeline at the last build: which audio tracks sound. Advanced in the animation phase.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/ComponentTickServer.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

namespace engine {

enum class PlayState { Paused = 0, Playing = 1 };
// At the end: Hold keeps the last frame, Loop starts again, None stops (and resets the time).
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

class PlayableDirector : public Behaviour {
public:
    // Editor fields.
    std::shared_ptr<TimelineAsset> playableAsset;
    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    double initialTime = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the graph when there is none and plays from the current time.
    void Play();
    void Play(std::shared_ptr<TimelineAsset> asset);
    void Pause();
    void Resume();
    // Stops, destroys the graph and puts the time back to the initial time.
    void Stop();
    // Builds the graph again from the asset as it is now (track mutes included), keeping the time
    // and the play state; markers already delivered in this pass stay delivered.
    void RebuildGraph();
    // Nothing to evaluate: timelines here animate no properties. Kept for callers that evaluate after a jump.
    void Evaluate() {}

    PlayState state() const { return _state; }
    double time() const { return _time; }
    // A jump: markers between the old and new time are not delivered.
    void SetTime(double seconds);
    double duration() const { return playableAsset ? playableAsset->duration() : 0.0; }
    bool IsGraphValid() const { return _graphValid; }
    // The audio tracks that sound in the current graph.
    const std::vector<std::string>& PlayingAudioTracks() const { return _playingAudio; }

    Event<PlayableDirector&> played;
    Event<PlayableDirector&> paused;
    Event<PlayableDirector&> stopped;

    // Advances by `deltaTime` seconds when playing; the server calls it for game-time directors.
    void Advance(double deltaTime);
    void Tick();

private:
    void BuildGraph();
    void Deliver(double from, double to, bool includeFrom, bool retroactive);
    void Notify(const TimelineMarker& marker);
    size_t Slot(size_t track, size_t marker) const;

    PlayState _state = PlayState::Paused;
    double _time = 0;
    bool _graphValid = false;
    bool _startPending = false; // the first advance after Play also delivers what it starts past
    std::vector<std::string> _playingAudio;
    std::vector<size_t> _trackOffsets;
    std::vector<char> _delivered;     // this pass
    std::vector<char> _deliveredOnce; // for the life of the graph
    std::shared_ptr<TimelineAsset> _graphAsset;
};

using DirectorSystem = ComponentTickServer<PlayableDirector>;

} // namespace engine
