/*
 * Builds timelines from JSON or from code and works out their length. FromJson reads tracks in
 * order and repairs what it can: missing fields take defaults and negative times become 0.
 * AddMarker keeps each track's markers in time order, so content may list them in any order.
 */
#include "platform/animation/TimelineAsset.h"

#include <algorithm>

#include "platform/animation/JsonRead.h"
#include "platform/engine/basics/Log.h"

namespace engine {

double TimelineAsset::duration() const {
    // A positive fixed length wins even when clips or markers lie beyond it. Otherwise a clip from
    // 2 lasting 3 and a marker at 4 give 5, and an empty timeline gives 0.
    if (fixedDuration > 0) return fixedDuration;
    double end = 0;
    for (const auto& track : tracks) {
        for (const auto& clip : track.clips) end = std::max(end, clip.start + clip.duration);
        for (const auto& marker : track.markers) end = std::max(end, marker.time);
    }
    return end;
}

TrackAsset& TimelineAsset::AddTrack(TrackType type, const std::string& trackName) {
    TrackAsset track;
    track.type = type;
    track.name = trackName;
    tracks.push_back(std::move(track));
    // The reference points into the vector, so it holds only until another track is added.
    return tracks.back();
}

void TimelineAsset::AddMarker(TrackAsset& track, TimelineMarker marker) {
    // upper_bound places a marker after those with an equal time, so ties keep the order in which
    // they were added.
    auto pos = std::upper_bound(track.markers.begin(), track.markers.end(), marker.time,
                                [](double t, const TimelineMarker& m) { return t < m.time; });
    track.markers.insert(pos, std::move(marker));
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& json, std::string_view name) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->name = std::string(name);
    const std::string root(name);
    // A root that is not an object still yields a usable, empty asset and not null.
    if (!JsonRead::RequireObject(json, root, "a timeline")) return asset;
    JsonRead read(json, root);
    asset->fixedDuration = std::max(0.0f, read.Float("duration", 0.0f));
    for (const auto& [item, at] : read.Objects("tracks")) {
        JsonRead t(item, at);
        const std::string type = t.String("type", "");
        // A missing type reads as an empty string and is dropped here too.
        if (type != "Audio" && type != "Marker") {
            Log::Error(at + ".type: a track is \"Audio\" or \"Marker\"; dropped");
            continue;
        }
        // A track without a name is called after its type.
        TrackAsset& track = asset->AddTrack(type == "Audio" ? TrackType::Audio : TrackType::Marker, t.String("name", type));
        track.muted = t.Bool("muted", false);
        for (const auto& [clipJson, cat] : t.Objects("clips")) {
            JsonRead cr(clipJson, cat);
            TimelineClip clip;
            clip.clip = cr.String("clip", "");
            clip.start = std::max(0.0f, cr.Float("start", 0.0f));
            clip.duration = std::max(0.0f, cr.Float("duration", 0.0f));
            clip.volume = cr.Float("volume", 1.0f);
            track.clips.push_back(std::move(clip));
        }
        for (const auto& [markerJson, mat] : t.Objects("markers")) {
            JsonRead mr(markerJson, mat);
            // Checked apart from the read, because the default of 0 would turn a marker without a
            // time into one at the start.
            if (!mr.Has("time")) {
                Log::Error(mat + ": a marker needs a time; dropped");
                continue;
            }
            TimelineMarker marker;
            marker.time = std::max(0.0f, mr.Float("time", 0.0f));
            marker.type = mr.String("type", "");
            marker.id = mr.String("id", "");
            marker.flags = mr.Int("flags", 0);
            // The named switches only add bits: flags 1 with retroactive true gives 3, and false
            // does not clear a bit set in flags.
            if (mr.Bool("retroactive", false)) marker.flags |= NotificationRetroactive;
            if (mr.Bool("emitOnce", false)) marker.flags |= NotificationTriggerOnce;
            // Kept as raw JSON of whatever shape; without the field the payload stays null.
            if (markerJson.contains("payload")) marker.payload = markerJson["payload"];
            asset->AddMarker(track, std::move(marker));
        }
    }
    return asset;
}

} // namespace engine
