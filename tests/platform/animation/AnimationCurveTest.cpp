/*
 * Pins down how a keyframe curve is evaluated, edited and stored as JSON. Evaluation cases compare
 * sampled values with hand-worked numbers or a separate Hermite formula, inside the keys as well
 * as beyond them. Editing cases check that keys stay in time order with no two at one time, and
 * that refused edits return -1 or false. JSON cases send curves through text and back, then feed
 * in incomplete and malformed input, counting logged errors to show what is tolerated and what is
 * reported. Each test builds its own curves, so the order of tests does not matter.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/basics/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// Hermite basis written out independently of the curve's own arithmetic.
float Hermite(float v0, float m0, float v1, float m1, float u) {
    // The tangents m0 and m1 are per unit of u, not per second, so callers multiply a key's slope
    // by the segment length first.
    const float h00 = 2 * u * u * u - 3 * u * u + 1;
    const float h10 = u * u * u - 2 * u * u + u;
    const float h01 = -2 * u * u * u + 3 * u * u;
    const float h11 = u * u * u - u * u;
    return h00 * v0 + h10 * m0 + h01 * v1 + h11 * m1;
}

} // namespace

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve one;
    one.AddKey(2.0f, 7.0f);
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f})
        EXPECT_EQ(one.Evaluate(t), 7.0f);
    // One key spans no time, so there is no period to loop over; the result must still be the
    // key's value, and so must a NaN time.
    one.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(one.Evaluate(5.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(std::nanf("")), 7.0f);
}

TEST(AnimationCurve, HermiteBetweenKeysScalesTangentsByTheInterval) {
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1.0f);
    // With flat ends this is 3u² - 2u³: at 0.25, 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 3, 4.5f).Evaluate(1.7f), 4.5f);

    // Segment of length 2: a slope of 1 per second is 2 per unit of normalised segment time.
    AnimationCurve curve({Keyframe(0, 0, 0, 1), Keyframe(2, 0, 0, 0), Keyframe(3, 5, -1, 0)});
    EXPECT_NEAR(curve.Evaluate(0.5f), Hermite(0, 2, 0, 0, 0.25f), 1e-6f);
    // The literal checks the helper too: h10 at u = 0.25 is 0.140625, times the scaled tangent 2.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.28125f, 1e-6f);
    // This segment is one second long, so the in tangent -1 goes in unscaled: 2.5 from the value
    // plus 0.125 from the tangent gives 2.625.
    EXPECT_NEAR(curve.Evaluate(2.5f), Hermite(0, 0, 5, -1, 0.5f), 1e-6f);
    // Exactly on a key gives the key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 5.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    // Keys at 1 and 3, a straight line of slope 1 from 0 to 2.
    struct Row {
        WrapMode mode;
        float time;
        float expected;
    };
    // The period is 2, counted from the first key. Loop at 7.25 is 6.25 past it, leaving 0.25;
    // Loop at -2.5 is -3.5 from it, which must wrap upwards to 0.5. PingPong at 3.5 is 2.5 past
    // the first key and reflects to 4 - 2.5 = 1.5. Infinite times have no phase, so they take the
    // nearer end key.
    const Row rows[] = {
        {WrapMode::Clamp, 0.0f, 0.0f},         {WrapMode::Clamp, 5.0f, 2.0f},
        {WrapMode::ClampForever, -9.0f, 0.0f}, {WrapMode::ClampForever, 9.0f, 2.0f},
        {WrapMode::Default, 9.0f, 2.0f},       {WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Loop, 4.0f, 1.0f},          {WrapMode::Loop, 0.0f, 1.0f},
        {WrapMode::Loop, -2.5f, 0.5f},         {WrapMode::Loop, 7.25f, 0.25f},
        {WrapMode::PingPong, 3.5f, 1.5f},      {WrapMode::PingPong, 4.0f, 1.0f},
        {WrapMode::PingPong, 5.0f, 0.0f},      {WrapMode::PingPong, 6.0f, 1.0f},
        {WrapMode::PingPong, 0.0f, 1.0f},      {WrapMode::PingPong, -0.5f, 1.5f},
        {WrapMode::Loop, Infinity, 2.0f},      {WrapMode::PingPong, -Infinity, 0.0f},
    };
    for (const Row& row : rows) {
        AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
        curve.preWrapMode = row.mode;
        curve.postWrapMode = row.mode;
        EXPECT_NEAR(curve.Evaluate(row.time), row.expected, 1e-5f)
            << "mode " << static_cast<int>(row.mode) << " at " << row.time;
    }
    // Pre and post modes are independent.
    AnimationCurve mixed = AnimationCurve::Linear(1, 0, 3, 2);
    mixed.preWrapMode = WrapMode::Loop;
    EXPECT_NEAR(mixed.Evaluate(0.0f), 1.0f, 1e-6f);
    // The post mode was left at its default, which holds the last value; looping would have given
    // 1.
    EXPECT_FLOAT_EQ(mixed.Evaluate(4.0f), 2.0f);
}

TEST(AnimationCurve, InfiniteTangentsHoldTheSegmentStart) {
    AnimationCurve outStep({Keyframe(0, 1, 0, Infinity), Keyframe(1, 5), Keyframe(2, 9)});
    EXPECT_EQ(outStep.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(0.999f), 1.0f);
    // The step ends exactly at the next key, which already gives its own value.
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);
    EXPECT_GT(outStep.Evaluate(1.5f), 5.0f); // the next segment is smooth again

    // An infinite in tangent steps the segment that leads up to its key, and a negative sign makes
    // no difference.
    AnimationCurve inStep({Keyframe(0, 1), Keyframe(1, 5, -Infinity, 0)});
    EXPECT_EQ(inStep.Evaluate(0.5f), 1.0f);
    // Weighting does not undo a step.
    AnimationCurve weighted({Keyframe(0, 1, 0, Infinity, 0.5f, 0.5f), Keyframe(1, 5)});
    EXPECT_EQ(weighted.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, WeightedSegmentsAreBeziers) {
    // Weight 1/3 on both sides is exactly the unweighted Hermite segment.
    const AnimationCurve plain({Keyframe(0, 0, 0, 3), Keyframe(2, 1, -1, 0)});
    const AnimationCurve third({Keyframe(0, 0, 0, 3, DefaultKeyWeight, DefaultKeyWeight),
                                Keyframe(2, 1, -1, 0, DefaultKeyWeight, DefaultKeyWeight)});
    for (float t : {0.1f, 0.5f, 1.0f, 1.7f})
        EXPECT_NEAR(third.Evaluate(t), plain.Evaluate(t), 1e-5f) << t;

    // Zero weights pull the control points onto the keys: a straight line whatever the tangents.
    const AnimationCurve straight({Keyframe(0, 0, 0, 5, 0, 0), Keyframe(1, 1, 5, 0, 0, 0)});
    // With the control points on the keys, time and value follow the same cubic, so value equals
    // time. The unweighted form with these tangents of 5 would give about 0.636 here.
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-5f);

    // Heavy flat weights keep the ends flatter than the Hermite form, symmetric about the middle.
    const AnimationCurve heavy({Keyframe(0, 0, 0, 0, 1, 1), Keyframe(1, 1, 0, 0, 1, 1)});
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(heavy.Evaluate(0.5f), 0.5f, 1e-5f);
    // The weighted curve is about 0.017 here, against 0.104 for the plain ease.
    EXPECT_LT(heavy.Evaluate(0.2f), smooth.Evaluate(0.2f));
    EXPECT_NEAR(heavy.Evaluate(0.2f) + heavy.Evaluate(0.8f), 1.0f, 1e-5f);

    // Only the out side weighted: the in side behaves as 1/3.
    Keyframe outOnly(0, 0, 0, 3, 0.9f, DefaultKeyWeight);
    outOnly.weightedMode = WeightedMode::In; // the out weight is ignored when only In is weighted
    const AnimationCurve ignored({outOnly, Keyframe(2, 1, -1, 0)});
    EXPECT_NEAR(ignored.Evaluate(0.5f), plain.Evaluate(0.5f), 1e-5f);
}

TEST(AnimationCurve, KeysStaySortedAndRepeatedTimesAreRefused) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2.0f, 1.0f), 0);
    // The returned index is the place in time order, so this earlier key goes in at the front and
    // moves the first one to index 1.
    EXPECT_EQ(curve.AddKey(0.0f, 5.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 3.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
    ASSERT_EQ(curve.Length(), 3);
    // The refused duplicate did not overwrite the value already at that time.
    EXPECT_EQ(curve.GetKey(1).value, 3.0f);
    EXPECT_EQ(curve.GetKey(0).time, 0.0f);
    // An index past the end reads as a default key.
    EXPECT_EQ(curve.GetKey(7), Keyframe());

    // The constructor drops repeats the same way.
    EXPECT_EQ(AnimationCurve({Keyframe(1, 1), Keyframe(0, 0), Keyframe(1, 2)}).Length(), 2);
    EXPECT_EQ(AnimationCurve::Linear(1, 0, 1, 5).Length(), 1);

    // Non-finite times or values are refused with an error.
    LogCapture log;
    EXPECT_EQ(curve.AddKey(std::nanf(""), 0.0f), -1);
    EXPECT_EQ(curve.AddKey(4.0f, Infinity), -1);
    // The capture begins after the duplicate was refused, so the two errors come from the NaN time
    // and the infinite value.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(curve.Length(), 3);
}

TEST(AnimationCurve, MoveAndRemoveKeys) {
    AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    // The key moves past the one at time 1, so its index changes from 0 to 1; callers must go on
    // with the returned index.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.5f, 7.0f)), 1);
    EXPECT_EQ(curve.GetKey(1).value, 7.0f);
    EXPECT_EQ(curve.GetKey(0).time, 1.0f);
    // Onto another key's time: refused, and the key stays where it was.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2.0f, 9.0f)), -1);
    EXPECT_EQ(curve.GetKey(1), Keyframe(1.5f, 7.0f));
    // Onto its own time is an edit in place.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(1.5f, 8.0f)), 1);
    EXPECT_EQ(curve.MoveKey(5, Keyframe(4.0f, 0.0f)), -1);

    EXPECT_TRUE(curve.RemoveKey(0));
    // Two keys remain after the removal, so 2 is just past the end.
    EXPECT_FALSE(curve.RemoveKey(2));
    EXPECT_FALSE(curve.RemoveKey(-1));
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.GetKey(0).value, 8.0f);
}

TEST(AnimationCurve, SmoothTangentsFromNeighbourSlopes) {
    // Slopes: 2 into the middle key, 0.5 out of it.
    const AnimationCurve base({Keyframe(0, 0), Keyframe(1, 2), Keyframe(3, 3)});
    struct Row {
        int index;
        float weight;
        float tangent;
    };
    // The weight blends the slopes as in × (1 + w) / 2 + out × (1 - w) / 2: at 0.1 that is 1.1 +
    // 0.225 = 1.325. A weight of 5 acts as 1. The end keys have one neighbour and take that single
    // slope whatever the blend.
    const Row rows[] = {
        {1, 0.0f, 1.25f}, {1, 1.0f, 2.0f}, {1, -1.0f, 0.5f}, {1, 0.1f, 1.325f},
        {1, 5.0f, 2.0f},  {0, 0.0f, 2.0f}, {2, 0.0f, 0.5f},
    };
    for (const Row& row : rows) {
        AnimationCurve curve = base;
        curve.SmoothTangents(row.index, row.weight);
        EXPECT_FLOAT_EQ(curve.GetKey(row.index).inTangent, row.tangent) << row.index << " " << row.weight;
        EXPECT_FLOAT_EQ(curve.GetKey(row.index).outTangent, row.tangent) << row.index << " " << row.weight;
    }
    AnimationCurve lone({Keyframe(0, 1, 3, 3)});
    lone.SmoothTangents(0, 0.0f);
    // Without neighbours there is no slope, so the tangents of 3 are flattened to 0.
    EXPECT_EQ(lone.GetKey(0).outTangent, 0.0f);
    lone.SmoothTangents(4, 0.0f); // out of range: nothing happens
}

TEST(AnimationCurve, JsonRoundTripKeepsStepsWeightsAndWrapModes) {
    Keyframe weighted(2, 3, 0.5f, -1, 0.25f, 0.75f);
    weighted.weightedMode = WeightedMode::Out;
    AnimationCurve curve({Keyframe(0, 1, 0, Infinity), Keyframe(1, 2, -Infinity, 0), weighted});
    curve.preWrapMode = WrapMode::PingPong;
    curve.postWrapMode = WrapMode::Loop;

    const nlohmann::json json = curve;
    // JSON has no number for infinity, so the tangent is written as a string; as a bare number it
    // would be dumped as null and the step lost.
    EXPECT_EQ(json["keys"][0]["outTangent"], "Infinity");
    EXPECT_EQ(json["postWrapMode"], "Loop");
    EXPECT_FALSE(json["keys"][0].contains("inWeight"));
    EXPECT_EQ(json["keys"][2]["weightedMode"], "Out");

    // Going through dumped text, not just the JSON object, proves the infinite tangents survive
    // serialisation.
    const AnimationCurve back = nlohmann::json::parse(json.dump()).get<AnimationCurve>();
    EXPECT_EQ(back, curve);
}

TEST(AnimationCurve, JsonToleratesMissingOptionalFields) {
    LogCapture log;
    const auto curve = AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys":[{"time":1,"value":2},{"value":0,"time":0}]})"));
    ASSERT_EQ(curve.Length(), 2);
    // The keys were listed latest first, so reading sorts them.
    EXPECT_EQ(curve.GetKey(0), Keyframe(0, 0));
    EXPECT_EQ(curve.preWrapMode, WrapMode::Clamp);
    EXPECT_EQ(AnimationCurve::FromJson(nlohmann::json::object()).Length(), 0);
    // Wrap modes may be given as a number or a name.
    const auto numbered =
        AnimationCurve::FromJson(nlohmann::json::parse(R"({"preWrapMode":2,"postWrapMode":"Once"})"));
    EXPECT_EQ(numbered.preWrapMode, WrapMode::Loop);
    EXPECT_EQ(numbered.postWrapMode, WrapMode::Clamp);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(AnimationCurve, BrokenJsonIsLoggedWithItsPathAndGivesANeutralCurve) {
    struct Row {
        std::string text;
        int keys;           // keys that survive
        const char* logged; // a fragment the error must contain
    };
    // A value nested far deeper than a recursive print can go is quoted as a flat excerpt.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A key is dropped when its time or value is unusable or its time is taken, while a bad
    // optional field costs only that field. 1e300 is a valid double but too large for a float, so
    // its key goes.
    const Row rows[] = {
        {R"([1,2])", 0, "Fade.Curve: expected a curve object"},
        {R"({"keys":{"time":0}})", 0, "Fade.Curve.keys: expected an array"},
        {R"({"keys":[{"time":0}, {"time":1,"value":1}]})", 1, "Fade.Curve.keys[0]: a key needs"},
        {R"({"keys":[{"time":"soon","value":1}, {"time":1,"value":1}]})", 1, "Fade.Curve.keys[0].time"},
        {R"({"keys":[7, {"time":1,"value":1}]})", 1, "Fade.Curve.keys[0]: expected a key object"},
        {R"({"keys":[{"time":0,"value":0},{"time":0,"value":3}]})", 1, "Fade.Curve.keys[1]: a key at time"},
        {R"({"keys":[{"time":0,"value":0,"inTangent":"steep"}]})", 1, "Fade.Curve.keys[0].inTangent"},
        {R"({"keys":[{"time":0,"value":0,"weightedMode":"Sideways"}]})", 1,
         "Fade.Curve.keys[0].weightedMode"},
        {R"({"keys":[{"time":1e300,"value":0}]})", 0, "Fade.Curve.keys[0].time"},
        {R"({"keys":[],"postWrapMode":"Bounce"})", 0, "Fade.Curve.postWrapMode: unknown wrap mode"},
        {R"({"keys":[],"postWrapMode":)" + deep + "}", 0, "Fade.Curve.postWrapMode: unknown wrap mode [[...]]"},
        {R"({"keys":{"a":)" + deep + "}}", 0, R"(Fade.Curve.keys: expected an array, got {"a": [...]})"},
        {R"({"keys":[{"time":0,"value":)" + deep + "}]}", 0, "Fade.Curve.keys[0].value: expected a number, got [[...]]"},
    };
    for (const Row& row : rows) {
        // A fresh capture for each row keeps one row's errors out of the next row's count.
        LogCapture log;
        const AnimationCurve curve = AnimationCurve::FromJson(nlohmann::json::parse(row.text), "Fade.Curve");
        // Cut short so that a failing deeply nested row does not print 200,000 brackets.
        const std::string shown = row.text.substr(0, 80);
        EXPECT_EQ(curve.Length(), row.keys) << shown;
        EXPECT_EQ(log.Count(LogLevel::Error, row.logged), 1) << shown;
        EXPECT_EQ(curve.postWrapMode, WrapMode::Clamp) << shown;
    }
    // A broken optional field leaves the rest of the key intact.
    LogCapture log;
    const auto curve = AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys":[{"time":0,"value":4,"inTangent":[1],"outTangent":2}]})"));
    // The unreadable in tangent falls back to 0, while the out tangent after it is still read.
    EXPECT_EQ(curve.GetKey(0), Keyframe(0, 4, 0, 2));
}
