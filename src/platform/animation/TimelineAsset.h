#pragma once
// A timeline as content: audio tracks (each can be muted) with their clips, and marker tracks whose
// markers notify the director's receivers when playback passes them.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bits of a marker's notification flags (content stores the number).
enum NotificationFlags : int {
    NotificationNone = 0,
    NotificationTriggerInEditMode = 1,
    // Also sent when playback starts past the marker.
    NotificationRetroactive = 2,
    // Sent once for the life of the director's graph, not once per loop.
    NotificationTriggerOnce = 4,
};

struct TimelineMarker {
    double time = 0;
    // What the marker is ("TimelineEndMarker"); receivers tell notifications apart by it.
    std::string type;
    std::string id;
    int flags = NotificationNone;
    nlohmann::json payload;
    bool retroactive() const { return (flags & NotificationRetroactive) != 0; }
    bool triggerOnce() const { return (flags & NotificationTriggerOnce) != 0; }
};

enum class TrackType { Audio = 0, Marker = 1 };

struct TimelineClip {
    std::string clip; // the audio clip's resource name
    double start = 0;
    double duration = 0;
    float volume = 1;
};

struct TrackAsset {
    std::string name;
    TrackType type = TrackType::Marker;
    bool muted = false;
    std::vector<TimelineClip> clips;
    std::vector<TimelineMarker> markers; // kept sorted by time
};

class TimelineAsset {
public:
    std::string name;
    std::vector<TrackAsset> tracks;
    // 0: the duration is where the last clip or marker ends.
    double fixedDuration = 0;

    double duration() const;
    TrackAsset& AddTrack(TrackType type, const std::string& trackName);
    void AddMarker(TrackAsset& track, TimelineMarker marker);

    // {"duration", "tracks":[{"type":"Audio","name","muted","clips":[{"clip","start","duration","volume"}]},
    //  {"type":"Marker","name","markers":[{"time","type","id","flags" or "retroactive"/"emitOnce","payload"}]}]}
    // Never fails: broken tracks, clips and markers are dropped, each logged with `name` and the path.
    static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& json, std::string_view name);
};

// Content names a timeline by its resource path, "Timelines/Intro" for
// Resources/Timelines/Intro.timeline.json (see AnimationTypes.cpp).
class ReadContext;
class WriteContext;
template <typename T> struct CustomCodec;
template <> struct CustomCodec<std::shared_ptr<TimelineAsset>> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, std::shared_ptr<TimelineAsset>& out, ReadContext& context);
    static nlohmann::json Write(const std::shared_ptr<TimelineAsset>& value, WriteContext& context);
};

} // namespace engine
