// A curve field of a record reflected in a file that includes only the curve's own header and
// the reflection builder: it reads and writes in the curve's JSON form, as everywhere else.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/Serializer.h"
#include "platform/reflect/TypeBuilder.h"

namespace {

struct Bounce {
    engine::AnimationCurve curve;
    float height = 0;
};

} // namespace

QV_REFLECT_RECORD(Bounce).Field("curve", &Bounce::curve).Field("height", &Bounce::height);

namespace {

static_assert(engine::CustomCodec<engine::AnimationCurve>::enabled,
              "the curve's codec is seen wherever the curve is: no extra header to forget");

TEST(CurveField, ReadsAndWritesInTheCurvesOwnFormWithoutTheCodecHeader) {
    engine::LogCapture log;
    const nlohmann::json text = nlohmann::json::parse(R"({"height": 2, "curve": {"keys": [
        {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
        {"time": 1, "value": 3, "inTangent": 0, "outTangent": 0}]}})");
    Bounce read;
    engine::ReadContext context("bounce.json");
    engine::Serializer::FromJson(text, read, context);
    EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();
    ASSERT_EQ(read.curve.Length(), 2);
    EXPECT_FLOAT_EQ(read.curve.Evaluate(1), 3);

    const nlohmann::json written = engine::Serializer::ToJson(read);
    ASSERT_TRUE(written["curve"].contains("keys")) << written.dump();
    Bounce again;
    engine::ReadContext second("bounce-again.json");
    engine::Serializer::FromJson(written, again, second);
    EXPECT_EQ(again.curve, read.curve);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
