/*
 * Checks quadratic curves through three control points: single points, sampled runs, the height
 * rules for the middle point, guide lines, and curves read from live transforms. The sampling
 * tests use GetPoint, checked first by hand-worked values, as their measure. Only the transform
 * test needs the engine fixture, since it creates and destroys objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/math/curves/BezierUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "support/EngineFixture.h"

using engine::Vector3;
using qv::BezierUtils;

namespace {
// With these points the middle of the curve is easy to work out: at t = 0.5 the weights are 0.25,
// 0.5 and 0.25, which gives x = 2.5 + 2.5 = 5 and y = 5.
const Vector3 P1(0, 0, 0), P2(5, 10, 0), P3(10, 0, 0);

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(BezierUtils, GetPointClampsT) {
    ExpectNear(BezierUtils::GetPoint(P1, P2, P3, 0.5f), Vector3(5, 5, 0));
    ExpectNear(BezierUtils::GetPoint(P1, P2, P3, -1), P1);
    ExpectNear(BezierUtils::GetPoint(P1, P2, P3, 2), P3);
}

TEST(BezierUtils, SampleCounts) {
    struct Case {
        int amount;
        float percentage;
        size_t count;
        float lastT; // NaN when there is no point
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    // The count is amount times percentage rounded down, held between 0 and amount: 10 x 0.55 =
    // 5.5 gives 5, and 10 x 1.1 = 11 gives 10. The last sample lies at percentage + 0.011, at most
    // 1, and not on the even steps: for 0.55 it is 0.561, where even steps would end at 0.41.
    const Case cases[] = {
        {10, 1.1f, 10, 1.0f}, {10, 1.0f, 10, 1.0f},  {10, 0.55f, 5, 0.561f}, {10, 0.05f, 0, none},
        {10, -1.0f, 0, none}, {0, 1.1f, 0, none},    {-5, 1.0f, 0, none},    {1, 0.5f, 0, none},
        {4, 0.5f, 2, 0.511f}, {100, 1.1f, 100, 1.0f}, {10, 0.7f, 7, 0.711f}, // 0.7 x 10 is 7 in float
    };
    for (const Case& c : cases) {
        const auto points = BezierUtils::GetBezierPoints(P1, P2, P3, c.amount, c.percentage);
        ASSERT_EQ(points.size(), c.count) << c.amount << " @ " << c.percentage;
        // front() and back() are undefined on an empty vector, and lastT is NaN in these rows.
        if (c.count == 0) continue;
        ExpectNear(points.front(), BezierUtils::GetPoint(P1, P2, P3, 0.01f));
        ExpectNear(points.back(), BezierUtils::GetPoint(P1, P2, P3, c.lastT));
    }
    // Between the first and the last, samples are 1 / amount apart in t.
    const auto ten = BezierUtils::GetBezierPoints(P1, P2, P3, 10, 1.1f);
    // Index 3 of ten samples: 0.01 + 3 x 0.1 = 0.31.
    ExpectNear(ten[3], BezierUtils::GetPoint(P1, P2, P3, 0.31f));

    engine::LogCapture log;
    EXPECT_TRUE(BezierUtils::GetBezierPoints(P1, P2, P3, 10, std::nanf("")).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NaN"), 1);
}

// Only the first and last points count. The loop ends where it began and gives 0; the line gives 5
// for legs of 3 and 4, not the 7 walked along them. A single point gives 0.
TEST(BezierUtils, MagnitudeIsTheStraightDistance) {
    const Vector3 loop[] = {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(BezierUtils::GetMagnitude(loop), 0);
    const Vector3 line[] = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    EXPECT_FLOAT_EQ(BezierUtils::GetMagnitude(line), 5);
    EXPECT_EQ(BezierUtils::GetMagnitude(std::span<const Vector3>(line, 1)), 0);
}

TEST(BezierUtils, ApplyHeightMovesOnlyTheMiddleY) {
    using qv::BezierMiddlePointHeightType;
    struct Case {
        BezierMiddlePointHeightType type;
        float expectedY;
    };
    const Case cases[] = {{BezierMiddlePointHeightType::None, 10}, {BezierMiddlePointHeightType::AddUp, 12},
                          {BezierMiddlePointHeightType::AddYToStart, 3},
                          {BezierMiddlePointHeightType::AddYToEnd, 6}, {BezierMiddlePointHeightType::ResetY, 2}};
    // The start has Y 1, the middle 10 and the end 4, and the height is 2: AddUp gives 10 + 2,
    // AddYToStart 1 + 2, AddYToEnd 4 + 2, and ResetY the 2 alone. X and Z must stay 5 and 7.
    for (const Case& c : cases) {
        qv::BezierDataInfo info{{0, 1, 0}, {5, 10, 7}, {10, 4, 0}, 10};
        info.ApplyHeight({c.type, 2});
        EXPECT_EQ(info.Point2, Vector3(5, c.expectedY, 7)) << static_cast<int>(c.type);
    }
    qv::BezierDataInfo info{{0, 1, 0}, {5, 10, 7}, {10, 4, 0}, 10};
    // Default does change the point: the middle drops from 10 to 1, level with the start.
    info.ApplyHeight(qv::BezierDataHeightInfo::Default);
    EXPECT_EQ(info.Point2.y, 1);
}

TEST(BezierUtils, GuideLinesColourTheLegsAndChords) {
    // Two legs and four chords make six lines. Each chord joins the legs at the middle of its
    // quarter: the first at 0.5 / 4 = 0.125, the last at 3.5 / 4 = 0.875.
    const auto lines = BezierUtils::GuideLines(P1, P2, P3, 4);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].Color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(lines[1].Color, engine::Color(0, 1, 1, 1));
    EXPECT_EQ(lines[2].Color, engine::Color(1, 0, 0, 1));
    ExpectNear(lines[2].From, P1 + (P2 - P1) * 0.125f);
    ExpectNear(lines[5].To, P2 + (P3 - P2) * 0.875f);
}

class BezierDataTransforms : public qvtest::EngineFixture {};

TEST_F(BezierDataTransforms, ReadsCurrentWorldPositionsAndSurvivesDestroyedPoints) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    engine::GameObject* c = engine::GameObject::Create("C");
    a->transform()->SetPosition({1, 0, 0});
    b->transform()->SetPosition({2, 3, 0});
    c->transform()->SetPosition({4, 0, 0});
    // Holds the transforms, not their positions, so moving C afterwards moves the end of the curve
    // from x = 4 to x = 6.
    qv::BezierData data{a->transform(), b->transform(), c->transform(), 10};
    c->transform()->SetPosition({6, 0, 0});
    EXPECT_EQ(data.Info().Point3, Vector3(6, 0, 0));
    EXPECT_EQ(BezierUtils::GetBezierPoints(data, 1.1f).back(), Vector3(6, 0, 0));

    // A destroyed point reads as the zero vector, with one error that names it, instead of a
    // crash.
    engine::DestroyImmediate(c);
    engine::LogCapture log;
    EXPECT_EQ(data.Info().Point3, Vector3(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Point3"), 1);
}
