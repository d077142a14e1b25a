/*
 * Pins down the vector helpers: comparison with a tolerance, axis masks, component setters, text
 * hashes, inversion and random points of a cone. Most checks are plain calls with exact results.
 * The last test needs the engine fixture, since it writes to the transform of a live object.
 */
#include <gtest/gtest.h>

#include "core/math/QuaternionUtils.h"
#include "core/math/VectorUtills.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "support/EngineFixture.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;
using qv::VectorAxis;
using qv::VectorUtills;

// The result is 0 when no component differs by more than a small tolerance, 1 or -1 when the
// differing ones all point the same way, and 2 when they disagree. For (2, 0, 1) against (1, 1,
// 1), x is greater and y is less, which gives 2.
TEST(VectorUtills, CompareToCodes) {
    struct Case {
        Vector3 a, b;
        int expected;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1.0005f, 1, 1}, 0}, {{2, 1, 1}, {1, 1, 1}, 1},  {{0, 1, 1}, {1, 1, 1}, -1},
        {{2, 0, 1}, {1, 1, 1}, 2},       {{1, 1, 3}, {1, 1, 1}, 1},  {{1, 1, 1}, {1, 1, 1}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VectorUtills::CompareTo(c.a, c.b), c.expected) << c.a.x << "," << c.a.y;
}

TEST(VectorUtills, IsEqualsIsStrictAndHonoursTheMask) {
    // The difference is exactly 0.5 and so is the tolerance, which must not count as equal.
    EXPECT_FALSE(VectorUtills::IsEquals(Vector3(1, 0, 0), Vector3(1.5f, 0, 0), 0.5f));
    EXPECT_TRUE(VectorUtills::IsEquals(Vector3(1, 0, 0), Vector3(1.4f, 0, 0), 0.5f));
    EXPECT_TRUE(VectorUtills::IsEquals(Vector3(1, 0, 0), Vector3(9, 0, 0), VectorAxis::Y | VectorAxis::Z, 0.5f));
    EXPECT_FALSE(VectorUtills::IsEquals(Vector3(1, 0, 0), Vector3(9, 0, 0), VectorAxis::X, 0.5f));
    // An empty mask compares nothing, so even wholly different vectors are equal.
    EXPECT_TRUE(VectorUtills::IsEquals(Vector3(1, 2, 3), Vector3(9, 9, 9), VectorAxis::None, 0.5f));
    EXPECT_TRUE(VectorUtills::IsEquals(Vector2(1, 2), Vector2(1.1f, 9), VectorAxis::X, 0.5f));
    EXPECT_FALSE(VectorUtills::IsEquals(Vector2(1, 2), Vector2(1.1f, 9), 0.5f));
}

TEST(VectorUtills, AxisMasks) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(VectorUtills::GetValue(v, VectorAxis::X), 1);
    EXPECT_EQ(VectorUtills::GetValue(v, VectorAxis::Y), 2);
    // Only a mask of exactly X or exactly Y selects that component; other masks, even None and X |
    // Y, fall through to z.
    EXPECT_EQ(VectorUtills::GetValue(v, VectorAxis::All), 3);
    EXPECT_EQ(VectorUtills::GetValue(v, VectorAxis::None), 3);
    EXPECT_EQ(VectorUtills::GetValue(v, VectorAxis::X | VectorAxis::Y), 3);
    EXPECT_EQ(VectorUtills::GetValue(Vector3Int(1, 2, 3), VectorAxis::Y), 2);
    EXPECT_EQ(VectorUtills::SetValue(Vector3Int(1, 2, 3), 5, VectorAxis::All), Vector3Int(5, 5, 5));
    EXPECT_EQ(VectorUtills::SetValue(Vector3Int(1, 2, 3), 5, VectorAxis::X | VectorAxis::Z), Vector3Int(5, 2, 5));
    // Axes outside the mask become 0, and a Vector2 has no z to keep, so z is 0 even with All.
    EXPECT_EQ(VectorUtills::CorrectAxis(v, VectorAxis::X | VectorAxis::Z), Vector3(1, 0, 3));
    EXPECT_EQ(VectorUtills::CorrectAxis(Vector2(1, 2), VectorAxis::All), Vector3(1, 2, 0));
    // GetAxis reports the axes that are near zero, not the ones in use: 0.0005 and -0.0001 lie
    // within 0.001, while 2 does not.
    EXPECT_EQ(VectorUtills::GetAxis(Vector3(0.0005f, 2, -0.0001f), 0.001f), VectorAxis::X | VectorAxis::Z);
}

TEST(VectorUtills, CopiesHashesAndInvert) {
    EXPECT_EQ(VectorUtills::ToVector3_XZ(Vector2(1, 2)), Vector3(1, 0, 2));
    EXPECT_EQ(VectorUtills::SetY(Vector3(1, 2, 3), 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorUtills::SetW(engine::Vector4(1, 2, 3, 4), 9), engine::Vector4(1, 2, 3, 9));
    EXPECT_EQ(qv::QuaternionUtils::SetW(engine::Quaternion(1, 0, 0, 0), 0.5f).w, 0.5f);
    // Components are rounded up, not to the nearest: 1.2 gives 2 and -1.7 gives -1. Points within
    // the same unit cell therefore share a hash.
    EXPECT_EQ(VectorUtills::Hash(Vector3(1.2f, -1.7f, 3)), "2_-1_3");
    EXPECT_EQ(VectorUtills::Hash(Vector2(0.1f, 0)), "1_0");
    EXPECT_EQ(VectorUtills::GetCapacity(Vector3(2, 3, 4)), 24);
    EXPECT_EQ(VectorUtills::Invert(Vector3(2, -4, 0.5f)), Vector3(0.5f, -0.25f, 2));

    engine::LogCapture log;
    // A zero component has no reciprocal, so it stays 0 and one error is logged, while the others
    // are still inverted.
    EXPECT_EQ(VectorUtills::Invert(Vector3(2, 0, 1)), Vector3(0.5f, 0, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Invert"), 1);
}

TEST(VectorUtills, RandomConeVectorLiesOnTheDiscAtTheTip) {
    engine::Random::InitState(3);
    const Vector3 direction(0, 0, 2);
    const float range = 5, angle = 90;
    // Half of 90 degrees has a tangent of 1, so the disc radius equals the range, 5.
    const float radius = std::tan(angle * 0.017453292f * 0.5f) * range;
    for (int i = 0; i < 100; ++i) {
        const Vector3 p = VectorUtills::RandomConeVector(direction, range, angle);
        // The direction is not normalised: its length 2 times the range 5 puts the disc at z = 10,
        // while the radius does not grow with it.
        EXPECT_NEAR(p.z, 10.0f, 1e-4f);
        EXPECT_LE(glm::length(Vector2(p.x, p.y)), radius + 1e-4f);
    }
}

class VectorUtillsTransform : public qvtest::EngineFixture {};

TEST_F(VectorUtillsTransform, SetsOneLocalComponentAndKeepsTheOthers) {
    engine::GameObject* go = engine::GameObject::Create("Mover");
    engine::Transform* t = go->transform();
    t->SetLocalPosition({1, 2, 3});
    VectorUtills::SetYPosition(t, 7);
    EXPECT_EQ(t->localPosition(), Vector3(1, 7, 3));
    t->SetLocalEulerAngles({10, 20, 30});
    VectorUtills::SetZRotation(t, 45);
    const Vector3 e = t->localEulerAngles();
    // Angles pass through a rotation and back, so they are compared with a tolerance, unlike the
    // position.
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 45, 1e-3f);

    engine::LogCapture log;
    VectorUtills::SetXPosition(nullptr, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no transform"), 1);
}
