// The rect-transform helpers of ComponentUtils: placing, anchoring to screen rectangles,
// turning along a direction, immediate layout, and keeping instantiated parts at a count.
#include <gtest/gtest.h>

#include "core/content/ComponentUtils.h"
#include "platform/display/DisplayServer.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiServer.h"
#include "support/EngineFixture.h"
#include "ui/IScreenComponentCreate.h"

using engine::RectTransform;
using engine::Vector2;
using qv::ComponentUtils;

namespace {

class ComponentRectUtilsTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tests below work out their expected anchors from this size, so another resolution
        // would break their numbers.
        engine::Screen::SetResolution(1000, 2000);
    }
};

TEST_F(ComponentRectUtilsTest, RectIsAppliedAsSizeAndCentre) {
    RectTransform* rect = RectTransform::Create("Panel");
    ComponentUtils::ApplyRect(rect, {10, 20, 100, 50});
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 50));
    // The position is the centre of the rectangle: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(60, 45));
}

TEST_F(ComponentRectUtilsTest, AnchoredRectShiftsFromTheCentreExceptCoordinatesOfZero) {
    struct Case {
        engine::Rect rect;
        bool anchored;
        Vector2 min, max;
    };
    // Anchors are screen fractions: x runs from 100 / 1000 = 0.1 to (100 + 300) / 1000 = 0.4, y
    // from 200 / 2000 = 0.1 to 600 / 2000 = 0.3. With the flag set, 0.5 is added to both ends,
    // giving 0.6 to 0.9 and 0.6 to 0.8. In the third case y starts at -500 / 2000 + 0.5 = 0.25,
    // while the zero x gets no shift and spans 0 to 1.
    const Case cases[] = {
        {{100, 200, 300, 400}, false, {0.1f, 0.1f}, {0.4f, 0.3f}},
        {{100, 200, 300, 400}, true, {0.6f, 0.6f}, {0.9f, 0.8f}},
        {{0, -500, 1000, 100}, true, {0, 0.25f}, {1, 0.3f}}, // x of exactly 0 stays at the left edge
        {{1e-9f, 0, 500, 2000}, true, {0, 0}, {0.5f, 1}},    // so does one of floating noise
    };
    for (const Case& c : cases) {
        RectTransform* rect = RectTransform::Create("Banner");
        rect->SetOffsetMin({3, 4});
        ComponentUtils::ApplyAnchoredRect(rect, c.rect, c.anchored);
        EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-6f);
        EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-6f);
    }
}

TEST_F(ComponentRectUtilsTest, AnchoredRectWithoutAScreenSizeLeavesTheAnchors) {
    // Only a screen nobody measured yet reads as zero by zero.
    engine::DisplayServer::Get().screen.width = engine::DisplayServer::Get().screen.height = 0;
    RectTransform* rect = RectTransform::Create("Banner");
    // Anchors that no default would give, so an overwrite shows up in the checks below.
    rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    engine::LogCapture log;
    ComponentUtils::ApplyAnchoredRect(rect, {10, 10, 10, 10}, true);
    EXPECT_EQ(rect->anchorMin(), Vector2(0.2f, 0.2f));
    EXPECT_EQ(rect->anchorMax(), Vector2(0.8f, 0.8f));
    // Dividing by a zero size would give anchors that are not finite; the call reports one error
    // and leaves the rect as it was.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ApplyAnchoredRect"), 1);
}

TEST_F(ComponentRectUtilsTest, RotationPointsUpAlongTheDirection) {
    // Angles count anticlockwise from straight up, so a target to the left is 90 and one to the
    // right is -90. The last case has no direction at all, as start and end coincide, and must
    // come out as 0.
    const std::pair<Vector2, float> cases[] = {
        {{0, 5}, 0}, {{-1, 0}, 90}, {{1, 0}, -90}, {{-1, 1}, 45}, {{0, 0}, 0}};
    for (const auto& [end, degrees] : cases) {
        RectTransform* rect = RectTransform::Create("Arrow");
        // A tilt set beforehand shows that the angle is replaced rather than added to, also for
        // the case without a direction.
        rect->SetLocalEulerAngles({0, 0, 33});
        ComponentUtils::RotateDirection(rect, {0, 0}, end);
        const engine::Vector3 up = rect->up();
        const float expected = degrees * engine::math::Deg2Rad;
        // Turning the up vector (0, 1) by an angle gives (-sin, cos). At -90 degrees that is (1,
        // 0), which points at the end point on the right.
        EXPECT_NEAR(up.x, -std::sin(expected), 1e-5f) << end.x << "," << end.y;
        EXPECT_NEAR(up.y, std::cos(expected), 1e-5f) << end.x << "," << end.y;
    }
}

TEST_F(ComponentRectUtilsTest, RebuildLaysOutAtOnce) {
    RectTransform* column = RectTransform::Create("Column");
    column->SetSizeDelta({100, 300});
    // With expansion off, the spare height of 300 - 2 * 40 = 220 is not shared out, so each child
    // keeps its preferred 40.
    column->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    RectTransform* first = RectTransform::Create("First", column);
    RectTransform* second = RectTransform::Create("Second", column);
    for (RectTransform* child : {first, second})
        child->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 40;
    ComponentUtils::Rebuild(column);
    EXPECT_FLOAT_EQ(second->rect().height, 40);
    // Both children have the same height, so the distance between their positions equals one
    // height, with the first one higher up.
    EXPECT_FLOAT_EQ(first->anchoredPosition().y - second->anchoredPosition().y, 40)
        << "stacked without a frame";
    // A null rect is accepted; the test passes simply by getting past this call.
    ComponentUtils::Rebuild(nullptr);
}

// Counts its Create calls, so the test can tell a newly made part from one that was switched back
// on.
struct Slot : engine::Behaviour, qv::IScreenComponentCreate {
    int created = 0;
    void Create() override { ++created; }
};
QV_REFLECT_TYPE(Slot, engine::Behaviour);

TEST_F(ComponentRectUtilsTest, CheckCreatedSwitchesSurplusOffAndCreatesWhatIsMissing) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* source = engine::GameObject::Create("Slot");
    Slot* prototype = source->AddComponent<Slot>();
    std::vector<engine::Ref<Slot>> created;
    ComponentUtils::CheckCreated(5, created, prototype, root->transform());
    ASSERT_EQ(created.size(), 5u);
    EXPECT_EQ(created[0]->created, 1) << "each new part is told Create once";
    EXPECT_EQ(created[0]->transform()->parent(), root->transform());

    // Asking for fewer keeps the list at five: parts 0 and 1 stay active, and 2 to 4 are switched
    // off for later use.
    ComponentUtils::CheckCreated(2, created, prototype, root->transform());
    ASSERT_EQ(created.size(), 5u) << "nothing is created or destroyed";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(created[i]->gameObject()->activeSelf(), i < 2) << i;

    // Going from two to seven switches the three idle parts back on and makes two new ones.
    ComponentUtils::CheckCreated(7, created, prototype, root->transform());
    ASSERT_EQ(created.size(), 7u);
    for (const auto& slot : created)
        EXPECT_TRUE(slot->gameObject()->activeSelf());
    // Still 1 after three calls: reusing a part does not run Create on it again.
    EXPECT_EQ(created[0]->created, 1);
    EXPECT_EQ(created[6]->created, 1);

    // A part destroyed by someone else is skipped; without a template nothing is made.
    engine::DestroyImmediate(created[1]->gameObject());
    engine::LogCapture log;
    // The type is spelled out because a bare nullptr gives the compiler no pointer type to deduce
    // it from.
    ComponentUtils::CheckCreated<Slot>(9, created, nullptr, root->transform());
    EXPECT_EQ(created.size(), 7u);
    // Two parts are missing, 9 wanted against 7 listed, but the absent template is reported once.
    // The destroyed entry keeps its place in the list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "template"), 1);
}

} // namespace
