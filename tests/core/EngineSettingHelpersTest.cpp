/*
 * Covers engine-facing helpers: settings assets reached through a singleton, records read from
 * JSON, fog, timeline markers, tweens and animator parameters. The singleton tests need the
 * content pack opened by their fixture, the helper tests need just an engine, and the record test
 * runs without either. Where time matters, frames are stepped by hand between the actions, so the
 * number and order of those steps belong to the test. Null or missing input is expected to end in
 * a default, a logged error or an inactive result.
 */
#include <gtest/gtest.h>

#include "CoreContentFixture.h"
#include "core/events/AnimatorConstants.h"
#include "core/events/AnimatorHelper.h"
#include "core/math/curves/CurvesStorage.h"
#include "core/scene/FogConfigurationConfig.h"
#include "core/scene/RendererUtils.h"
#include "core/time/TimeChangeInfo.h"
#include "core/events/TimelineEndMarker.h"
#include "core/events/TimelineEndReceiver.h"
#include "core/scene/TweenUtils.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/Serializer.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

// A configuration-asset singleton that no content pack carries.
class AbsentSettings : public ScriptableSingleton<AbsentSettings> {
public:
    // A default other than zero, so the test can tell a properly built object from a blank one.
    int level = 3;
};
QV_REFLECT_TYPE(AbsentSettings, engine::ScriptableObject).Field("level", &AbsentSettings::level);

class CoreContent : public coretest::CoreContentFixture {};

TEST_F(CoreContent, ConfigurationSingletonLoadsTheAssetNamedAfterItsClass) {
    engine::LogCapture log;
    CurvesStorage* curves = CurvesStorage::Instance();
    ASSERT_NE(curves, nullptr);
    // Three keys with a peak of 1 in the middle can come from the asset alone if the class itself
    // starts with an empty curve; the check guards the loading, not just the instance.
    EXPECT_EQ(curves->PingPong.Length(), 3);
    EXPECT_FLOAT_EQ(curves->PingPong.Evaluate(0.5f), 1.0f);
    // Later calls return the same object, so callers may keep the pointer between them.
    EXPECT_EQ(CurvesStorage::Instance(), curves);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CoreContent, MissingConfigurationSingletonGivesDefaultsAndOneError) {
    engine::LogCapture log;
    AbsentSettings* settings = AbsentSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->level, 3);
    // The stand-by object built from defaults is kept as well. The second request returns it
    // without searching and complaining again, hence one error in total.
    EXPECT_EQ(AbsentSettings::Instance(), settings);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find resource of AbsentSettings"), 1);
}

TEST(EngineSettingRecords, FogAndTimeChangeRecordsReadFromContentForm) {
    engine::ReadContext context;
    TimeChangeInfo change;
    // Enums are stored as numbers: 37 has to arrive as INTERNAL_Custom, the ease that goes with a
    // curve of one's own, and fog mode 1 as Linear.
    engine::Serializer::FromJson(nlohmann::json::parse(R"({"TimeScale": 0.2, "SwitchDuration": 1.5, "Ease": 37,
        "SwitchCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}})"),
                                 change, context);
    // Problems while reading are collected in the context rather than thrown, so the fields mean
    // little until this count is checked. The same context serves the fog record below, whose
    // check therefore covers both reads.
    EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();
    EXPECT_FLOAT_EQ(change.TimeScale, 0.2f);
    EXPECT_FLOAT_EQ(change.SwitchDuration, 1.5f);
    EXPECT_EQ(change.Ease, engine::Ease::INTERNAL_Custom);
    EXPECT_EQ(change.SwitchCurve.Length(), 2);

    const TimeChangeInfo preset = TimeChangeInfo::DefaultSlowMo();
    EXPECT_FLOAT_EQ(preset.TimeScale, 0.05f);
    EXPECT_FLOAT_EQ(preset.SwitchDuration, 0.5f);
    EXPECT_EQ(preset.Ease, engine::Ease::OutQuad);

    FogConfiguration fog;
    engine::Serializer::FromJson(nlohmann::json::parse(R"({"IsFog": true, "Mode": 1, "Density": 0.3,
        "Color": {"r": 1, "g": 0, "b": 0, "a": 1}, "Start": 2, "End": 40})"),
                                 fog, context);
    EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();
    EXPECT_TRUE(fog.IsFog);
    EXPECT_EQ(fog.Mode, engine::FogMode::Linear);
    EXPECT_FLOAT_EQ(fog.End, 40);
}

class Helpers : public qvtest::EngineFixture {};

TEST_F(Helpers, FogAssetAppliesItsConfigurationAndAnEmptyOneNothing) {
    auto asset = engine::ScriptableObject::CreateInstance<FogConfigurationConfig>();
    asset->_configuration.IsFog = true;
    asset->_configuration.Density = 0.4f;
    RendererUtils::Apply(asset, 0);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), 0.4f);
    engine::LogCapture log;
    // An empty pointer must leave the density at the 0.4 set above and log one error.
    RendererUtils::Apply(std::shared_ptr<FogConfigurationConfig>(), 0);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), 0.4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(Helpers, TimelineEndReceiverAnswersOnlyTheEndMarker) {
    auto timeline = std::make_shared<engine::TimelineAsset>();
    engine::TrackAsset& track = timeline->AddTrack(engine::TrackType::Marker, "Markers");
    // This marker lies on the same track ahead of the end marker. If the receiver answered to it
    // as well, the final count would be 2.
    engine::TimelineMarker other;
    other.time = 0.1;
    other.type = "SignalEmitter";
    timeline->AddMarker(track, other);
    timeline->AddMarker(track, TimelineEndMarker::Create(0.5));

    auto* go = engine::GameObject::Create("Cutscene");
    auto* director = go->AddComponent<engine::PlayableDirector>();
    auto* receiver = go->AddComponent<TimelineEndReceiver>();
    int ends = 0;
    receiver->OnTimelineEnd.Subscribe([&] { ++ends; });
    director->Play(timeline);
    // Twenty frames stop short of the end marker at 0.5, and twenty more carry playback past it.
    Frames(20);
    EXPECT_EQ(ends, 0);
    Frames(20);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(TimelineEndMarker::Create(1).flags, engine::NotificationRetroactive);
}

TEST_F(Helpers, MoveInTargetSpaceFollowsAMovingTarget) {
    auto* mover = engine::GameObject::Create("Mover")->transform();
    auto* target = engine::GameObject::Create("Target")->transform();
    mover->SetPosition({0, 0, 0});
    target->SetPosition({10, 0, 0});
    // The end point (0, 1, 0) is given in the space of the target, so it means one unit above
    // wherever the target is.
    engine::Tween tween = TweenUtils::DOMoveInTargetLocalSpace(mover, target, {0, 1, 0}, 0.5f);
    EXPECT_EQ(tween.Target(), mover);
    Frames(10);
    // The target jumps while the tween is under way. A goal worked out once at the start would
    // leave the mover at x = 10 instead of 20.
    target->SetPosition({20, 0, 0});
    Frames(30);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(mover->position().x, 20, 1e-3f);
    EXPECT_NEAR(mover->position().y, 1, 1e-3f);

    // The last argument is a speed: 6 units at 3 per second take 2 seconds.
    engine::Tween speed = TweenUtils::DOMoveSpeed(mover, mover->position() + engine::Vector3(0, 0, 6), 3);
    EXPECT_FLOAT_EQ(speed.Duration(), 2.0f);
    // Speed 0 gives a duration of 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(TweenUtils::DOMoveSpeed(mover, {0, 0, 0}, 0).Duration(), 0.0f);
    // Without a target the call still returns a tween that can be queried, but an inactive one.
    EXPECT_FALSE(TweenUtils::DOMoveInTargetLocalSpace(mover, nullptr, {}, 1).IsActive());
}

TEST_F(Helpers, AnimatorParametersArePushedToEveryLiveAnimator) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // Declared through the constant but set and read below as the literal Show, so the test fails
    // if the two ever differ.
    controller->AddParameter(AnimatorUtills::AnimatorConstants::SHOW_KEY, engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
    std::vector<engine::Ref<engine::Animator>> animators;
    for (const char* name : {"A", "B", "C"}) {
        auto* animator = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller;
        animators.emplace_back(animator);
    }
    Frames(1); // bound to their controller
    // Leaves a dead reference in the middle of the list. The helper has to step over it and still
    // reach the third animator.
    engine::Destroy(animators[1]->gameObject());

    AnimatorUtills::Bool show;
    show.Name = "Show";
    show.Value = true;
    AnimatorUtills::AnimatorHelper::AnimatorsSet(animators, show);
    AnimatorUtills::Float speed;
    speed.Name = "Speed";
    speed.Value = 2;
    // A parameter can also be pushed to one animator directly, without going through the list
    // helper.
    speed.PushToAnimator(animators[2].Get());
    EXPECT_TRUE(animators[0]->GetBool("Show"));
    EXPECT_TRUE(animators[2]->GetBool("Show"));
    EXPECT_FLOAT_EQ(animators[2]->GetFloat("Speed"), 2);
    EXPECT_TRUE(AnimatorUtills::AnimatorHelper::HasParameter(animators[0].Get(), engine::Animator::StringToHash("Speed")));
    // Hide was not declared on the controller, so its hash finds nothing; a null animator likewise
    // answers false.
    EXPECT_FALSE(AnimatorUtills::AnimatorHelper::HasParameter(animators[0].Get(), engine::Animator::StringToHash("Hide")));
    EXPECT_FALSE(AnimatorUtills::AnimatorHelper::HasParameter(nullptr, 0));
}

} // namespace
