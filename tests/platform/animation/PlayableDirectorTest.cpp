/*
 * Plays a timeline built from JSON through a director and checks which markers arrive, at what
 * time and how often. A receiver on the director's own object writes down each delivery, and the
 * clock advances 0.25 s per frame, so the times are exact. The tests go through holding, stopping
 * and looping at the end, starting late, pausing, and rebuilding the graph during playback. Play
 * has to be called after the start time and the wrap mode are set, because a new start decides
 * which earlier markers still count.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/animation/INotificationReceiver.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MarkerLog : public Behaviour, public INotificationReceiver {
public:
    void OnNotify(PlayableDirector& origin, const TimelineMarker& marker) override {
        received.push_back(marker.id + "@" + std::to_string(origin.time()).substr(0, 4));
    }
    std::vector<std::string> received;
};

// Tests reach the marker track as tracks[2] and its first marker as "early", so the order matters.
// The end marker lies exactly on the 2 s duration, where stopping, holding and looping differ.
const char* TimelineJson = R"({
  "tracks": [
    {"type": "Audio", "name": "Music", "clips": [{"clip": "Theme", "start": 0, "duration": 2}]},
    {"type": "Audio", "name": "Voice", "muted": true},
    {"type": "Marker", "name": "Cues", "markers": [
      {"time": 0.25, "id": "early"},
      {"time": 0.5, "id": "retro", "retroactive": true},
      {"time": 1.5, "id": "late", "payload": {"say": "hi"}},
      {"time": 2, "id": "end", "type": "TimelineEndMarker", "flags": 2}]}
  ]
})";

class PlayableDirectorTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Clock().SetStep(0.25);
        // Parsed again for each test, so the flags and mutes that tests change do not carry over.
        timeline = TimelineAsset::FromJson(nlohmann::json::parse(TimelineJson), "Intro.timeline");
        go = GameObject::Create("Cutscene");
        log = go->AddComponent<MarkerLog>();
        director = go->AddComponent<PlayableDirector>();
        // Set before the first frame, so that playback starts only when a test calls Play.
        director->playOnAwake = false;
        director->playableAsset = timeline;
    }
    std::shared_ptr<TimelineAsset> timeline;
    GameObject* go = nullptr;
    MarkerLog* log = nullptr;
    PlayableDirector* director = nullptr;
};

TEST_F(PlayableDirectorTest, MarkersAreDeliveredOnceAsThePlayheadPasses) {
    EXPECT_DOUBLE_EQ(director->duration(), 2.0);
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    Frames(1);
    EXPECT_EQ(log->received, (std::vector<std::string>{"early@0.25"}));
    Frames(2);
    EXPECT_EQ(log->received, (std::vector<std::string>{"early@0.25", "retro@0.50"}));
    // Ten frames would lead to 3.25 s, but Hold keeps the time at 2 and the director still counts
    // as playing.
    Frames(10); // held at the end: nothing again
    EXPECT_EQ(log->received, (std::vector<std::string>{"early@0.25", "retro@0.50", "late@1.50", "end@2.00"}));
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->time(), 2.0);
}

TEST_F(PlayableDirectorTest, RetroactiveMarkersArriveWhenPlaybackStartsPastThem) {
    // The start lies past the markers at 0.25 and 0.5. The first frame ends at 1.25, which is the
    // time the retroactive one is delivered with.
    director->SetTime(1.0);
    director->Play();
    Frames(1);
    // "early" is behind and not retroactive; "retro" is behind and retroactive.
    EXPECT_EQ(log->received, (std::vector<std::string>{"retro@1.25"}));
    director->Pause();
    Frames(2);
    EXPECT_DOUBLE_EQ(director->time(), 1.25);
    director->Resume(); // resuming is not a new start: only what it passes
    Frames(1);
    EXPECT_EQ(log->received, (std::vector<std::string>{"retro@1.25", "late@1.50"}));
    director->Stop();
    director->SetTime(1.75);
    director->Play(); // a new start: both retroactive markers behind, "late" is not one
    Frames(1);
    EXPECT_EQ(log->received, (std::vector<std::string>{"retro@1.25", "late@1.50", "retro@2.00", "end@2.00"}));
}

TEST_F(PlayableDirectorTest, EndWithoutWrapStopsAndResetsTheTime) {
    int stops = 0;
    director->stopped.Subscribe([&](PlayableDirector&) { ++stops; });
    director->Play();
    // Eight frames reach exactly 2 s. The end marker is delivered before the time goes back to 0,
    // since it still reads 2.00.
    Frames(8);
    EXPECT_EQ(log->received.back(), "end@2.00");
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_FALSE(director->IsGraphValid());
    EXPECT_EQ(stops, 1);
}

TEST_F(PlayableDirectorTest, LoopDeliversEachPassAndTriggerOnceOnlyOnce) {
    // Without this flag the second pass would deliver "early" again at 0.25, which is just where
    // the ninth frame ends.
    timeline->tracks[2].markers[0].flags |= NotificationTriggerOnce; // "early"
    director->extrapolationMode = DirectorWrapMode::Loop;
    director->Play();
    Frames(9); // 2.25: one pass and a quarter second
    EXPECT_EQ(log->received, (std::vector<std::string>{"early@0.25", "retro@0.50", "late@1.50", "end@2.00"}));
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    // Seventeen frames make 4.25 s, two full passes and the start of a third: "retro" has come
    // twice, "early" still once.
    Frames(8);
    EXPECT_EQ(std::count(log->received.begin(), log->received.end(), "early@0.25"), 1);
    EXPECT_EQ(std::count(log->received.begin(), log->received.end(), "retro@0.50"), 2);
}

TEST_F(PlayableDirectorTest, RebuildKeepsTimeAndPicksUpMutedAudioTracks) {
    director->Play();
    Frames(3);
    EXPECT_EQ(director->PlayingAudioTracks(), (std::vector<std::string>{"Music"}));
    // Flipping both mutes silences Music and opens Voice in the asset, while the running graph
    // keeps the list it was built with.
    for (auto& track : timeline->tracks)
        if (track.type == TrackType::Audio) track.muted = !track.muted;
    EXPECT_EQ(director->PlayingAudioTracks(), (std::vector<std::string>{"Music"})); // until rebuilt
    director->RebuildGraph();
    EXPECT_EQ(director->PlayingAudioTracks(), (std::vector<std::string>{"Voice"}));
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // A rebuild is not a new start: the retroactive marker at 0.5 lies behind 0.75 and is not sent
    // again.
    Frames(1);
    EXPECT_EQ(log->received, (std::vector<std::string>{"early@0.25", "retro@0.50"})); // nothing repeated
}

TEST_F(PlayableDirectorTest, PlayOnAwakeStartsAtStartAndBrokenContentIsLogged) {
    GameObject* other = GameObject::Create("Auto");
    auto* auto_ = other->AddComponent<PlayableDirector>();
    // The asset is assigned after the component is added, and playback still starts, as it does
    // not begin before the first frame.
    auto_->playableAsset = timeline;
    Frames(1);
    EXPECT_EQ(auto_->state(), PlayState::Playing);

    LogCapture logs;
    auto broken = TimelineAsset::FromJson(nlohmann::json::parse(R"({"tracks": [{"type": "Video"},
        {"type": "Marker", "markers": [{"id": "no time"}, {"time": "soon"}]}]})"),
                                          "Broken.timeline");
    // The track of unknown type is dropped, so the marker track moves to index 0, while the logged
    // paths keep the index from the file, tracks[1].
    ASSERT_EQ(broken->tracks.size(), 1u);
    EXPECT_EQ(broken->tracks[0].markers.size(), 1u); // a bad time reads as 0
    EXPECT_TRUE(logs.Contains("Broken.timeline.tracks[0].type"));
    EXPECT_TRUE(logs.Contains("Broken.timeline.tracks[1].markers[0]"));
    PlayableDirector* empty = GameObject::Create("Empty")->AddComponent<PlayableDirector>();
    // Playing without an asset gives one warning and nothing else.
    empty->Play();
    EXPECT_EQ(logs.Count(LogLevel::Warning, "no timeline"), 1);
}

} // namespace
