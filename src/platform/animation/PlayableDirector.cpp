/*
 * Moves a playback time along a timeline and calls the object's receivers for the markers it
 * crosses. Play builds the graph when needed and leaves a start pending; Tick picks the frame's
 * delta and hands it to Advance, which sets the time first and then has Deliver collect, sort and
 * send what is due. Two flag arrays, indexed through Slot, keep a marker from being sent twice.
 * Callbacks can stop or destroy the director, so Advance checks for both before it goes on after a
 * delivery.
 */
#include "platform/animation/PlayableDirector.h"

#include <cmath>

#include "platform/animation/INotificationReceiver.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"

namespace engine {

void PlayableDirector::OnEnable() {
    if (Engine::Exists()) Engine::Get().Server<DirectorSystem>().Add(this);
}

// Leaves the server's list but keeps state, time and graph, so a director disabled while playing
// goes on from the same time once it is enabled again.
void PlayableDirector::OnDisable() {
    if (Engine::Exists())
        if (auto* system = Engine::Get().FindServer<DirectorSystem>()) system->Remove(this);
}

// Ends playback without raising the stopped event, unlike Stop.
void PlayableDirector::OnDestroy() {
    _graphValid = false;
    _state = PlayState::Paused;
}

void PlayableDirector::Start() {
    if (playOnAwake && playableAsset && _state != PlayState::Playing) Play();
}

void PlayableDirector::BuildGraph() {
    _graphAsset = playableAsset;
    _graphValid = playableAsset != nullptr;
    _playingAudio.clear();
    _trackOffsets.clear();
    size_t total = 0;
    if (playableAsset) {
        for (const auto& track : playableAsset->tracks) {
            // Markers of all tracks share one flat numbering, muted and audio tracks included, so
            // track indexes stay aligned. Tracks with 2, 0 and 3 markers get offsets 0, 2 and 2,
            // and marker 1 of the third track has slot 3.
            _trackOffsets.push_back(total);
            total += track.markers.size();
            if (track.type == TrackType::Audio && !track.muted) _playingAudio.push_back(track.name);
        }
    }
    // Keep what was delivered when the shape is unchanged (a rebuild), otherwise start afresh.
    if (_delivered.size() != total) {
        // Stop empties both arrays, so the next build of a timeline with markers starts with clear
        // flags here.
        _delivered.assign(total, 0);
        _deliveredOnce.assign(total, 0);
    }
}

size_t PlayableDirector::Slot(size_t track, size_t marker) const { return _trackOffsets[track] + marker; }

void PlayableDirector::Play() {
    if (!playableAsset) {
        Log::Warning("PlayableDirector.Play on '" + GetName() + "': no timeline to play");
        return;
    }
    // Comes before the playing test, so Play during playback still takes up a newly assigned
    // asset, without a second played event.
    if (!_graphValid || _graphAsset != playableAsset) BuildGraph();
    if (_state == PlayState::Playing) return;
    _state = PlayState::Playing;
    // Resume does not set this, so continuing after a pause does not by itself look back for
    // retroactive markers.
    _startPending = true;
    played.Invoke(*this);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
    if (asset != playableAsset) {
        // Stopping first drops the old graph and its flags and returns to the initial time; the
        // same asset instead plays on from where it is.
        Stop();
        playableAsset = std::move(asset);
    }
    Play();
}

void PlayableDirector::Pause() {
    if (_state != PlayState::Playing) return;
    _state = PlayState::Paused;
    paused.Invoke(*this);
}

void PlayableDirector::Resume() {
    if (_state == PlayState::Playing || !_graphValid) return;
    _state = PlayState::Playing;
    played.Invoke(*this);
}

void PlayableDirector::Stop() {
    // Taken before the fields are cleared, so a repeated Stop raises no second event.
    const bool wasLive = _graphValid || _state == PlayState::Playing;
    _state = PlayState::Paused;
    _graphValid = false;
    _graphAsset.reset();
    _playingAudio.clear();
    _delivered.clear();
    _deliveredOnce.clear();
    _startPending = false;
    _time = std::isfinite(initialTime) ? std::max(initialTime, 0.0) : 0.0;
    if (wasLive) stopped.Invoke(*this);
}

void PlayableDirector::RebuildGraph() {
    if (!playableAsset) {
        _graphValid = false;
        return;
    }
    const double keep = _time;
    BuildGraph();
    _time = keep;
}

void PlayableDirector::SetTime(double seconds) {
    // A negative or non-finite time becomes 0. Delivery flags stay, so after a jump back the
    // markers already sent in this pass remain silent.
    _time = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
}

void PlayableDirector::Tick() {
    if (!isActiveAndEnabled() || timeUpdateMode == DirectorUpdateMode::Manual) return;
    Advance(timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void PlayableDirector::Notify(const TimelineMarker& marker) {
    GameObject* go = gameObject();
    if (!go) return;
    for (INotificationReceiver* receiver : go->GetComponents<INotificationReceiver>()) {
        // The interface is not a Component, so a cross-cast finds the one to pass to Guard.
        auto* component = dynamic_cast<Component*>(receiver);
        Engine::Guard(component, "OnNotify", [&] { receiver->OnNotify(*this, marker); });
    }
}

void PlayableDirector::Deliver(double from, double to, bool includeFrom, bool retroactive) {
    // Copy what is due first: a receiver may stop the director or change its timeline.
    auto asset = _graphAsset;
    if (!asset) return;
    std::vector<const TimelineMarker*> due;
    for (size_t t = 0; t < asset->tracks.size() && t < _trackOffsets.size(); ++t) {
        const TrackAsset& track = asset->tracks[t];
        if (track.type != TrackType::Marker || track.muted) continue;
        for (size_t m = 0; m < track.markers.size(); ++m) {
            const TimelineMarker& marker = track.markers[m];
            const size_t slot = Slot(t, m);
            if (slot >= _delivered.size() || _delivered[slot] || _deliveredOnce[slot]) continue;
            // The range is open at the start and closed at the end: a step from 1.0 to 1.5 sends a
            // marker at 1.5 but not one at 1.0, which belonged to the step before. The first step
            // after Play has no such predecessor and includes its start.
            const bool inRange = (marker.time > from || (includeFrom && marker.time >= from)) && marker.time <= to;
            const bool behind = retroactive && marker.retroactive() && marker.time < from;
            if (!inRange && !behind) continue;
            // Flagged before anything is sent, so a receiver that advances the director again does
            // not get the same marker twice.
            _delivered[slot] = 1;
            if (marker.triggerOnce()) _deliveredOnce[slot] = 1;
            due.push_back(&marker);
        }
    }
    // Markers were gathered track by track; the stable sort puts them in time order and keeps
    // track order for equal times.
    std::stable_sort(due.begin(), due.end(), [](const TimelineMarker* a, const TimelineMarker* b) { return a->time < b->time; });
    Ref<PlayableDirector> self(this);
    for (const TimelineMarker* marker : due) {
        Notify(*marker);
        // A receiver may have destroyed the director, after which no member may be touched.
        if (!self) return;
    }
}

void PlayableDirector::Advance(double deltaTime) {
    if (_state != PlayState::Playing || !_graphValid) return;
    Ref<PlayableDirector> self(this);
    const double length = duration();
    const double dt = std::isfinite(deltaTime) ? std::max(deltaTime, 0.0) : 0.0;
    const double from = _time;
    const bool starting = _startPending;
    _startPending = false;
    double to = from + dt;
    // Reaching the length exactly counts as the end. The second test lets a zero-length timeline
    // that has not moved yet stay in play for this step under Hold and None.
    if (to < length || (extrapolationMode != DirectorWrapMode::Loop && length <= 0 && to <= 0)) {
        _time = to;
        Deliver(from, to, starting, starting);
        return;
    }
    switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
        _time = length;
        Deliver(from, length, starting, starting);
        return;
    case DirectorWrapMode::None:
        _time = length;
        Deliver(from, length, starting, starting);
        // A receiver may already have paused or stopped playback, and then that state is left
        // alone.
        if (self && _state == PlayState::Playing) Stop();
        return;
    case DirectorWrapMode::Loop: {
        // Without a length there is no pass to repeat, and fmod by zero would make the time NaN.
        if (length <= 0) {
            _time = 0;
            return;
        }
        // The wrap is delivered in two parts: with length 10, a step from 9.5 by 1 first sends
        // what lies up to 10, then what lies from 0 to 0.5, with 0 included.
        _time = length;
        Deliver(from, length, starting, starting);
        if (!self || _state != PlayState::Playing) return;
        // Each pass delivers its markers again (except those sent once).
        to = std::fmod(to, length);
        std::fill(_delivered.begin(), _delivered.end(), 0);
        _time = to;
        Deliver(0, to, true, false);
        return;
    }
    }
}

} // namespace engine
