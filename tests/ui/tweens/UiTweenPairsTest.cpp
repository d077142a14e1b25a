// The tween settings pairs: every kind played toward its shown and its hidden values, forcing,
// duration and delay fallbacks, easing identifiers, and the pairs' edge rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/LayoutElement.h"
#include "ui/WidgetsFixture.h"
#include "ui/tweens/visual/ColorUiTweenSettings.h"
#include "ui/tweens/DelayUiTweenSettings.h"
#include "ui/tweens/visual/FadeUiTweenSettings.h"
#include "ui/tweens/visual/FillAmountUiTweenSettings.h"
#include "ui/tweens/transform/LayoutElementUiTweenSettings.h"
#include "ui/tweens/transform/LocalRotationUiTweenSettings.h"
#include "ui/tweens/transform/ScaleUiTweenSettings.h"
#include "ui/tweens/transform/SizeDeltaUiTweenSettings.h"
#include "ui/tweens/visual/SpriteRendererUiTweenSettings.h"
#include "ui/tweens/SwitchActivityUiTweenSettings.h"
#include "ui/tweens/UiEaseTable.h"
#include "ui/tweens/movement/AnchoredPathMoveUiTweenSettings.h"
#include "ui/tweens/movement/BezierMoveWorldUiTweenSettings.h"
#include "ui/tweens/movement/MoveUiTweenSettings.h"
#include "ui/tweens/movement/SpreadOutUiTweenSettings.h"

using namespace qv;
using engine::Vector3;
using engine::Vector4;

namespace {

// Timed gives this length to the settings it prepares, and the waits are built from it: 0.25 s to
// stand half way, and 0.05 s on top of the full length to be past the last frame.
constexpr float kDuration = 0.5f;

// One kind of pair: how to make its settings with a hidden and a shown value, what the target
// needs, and how to read the animated value back (as up to four numbers).
struct PairCase {
    // Names the target object and the failure trace. It also picks out AnchoredPathMove, which the
    // tests compare by name because its forced and played ends differ, so renaming that case
    // breaks them.
    std::string name;
    // A factory and not a ready object, so each use gets fresh settings and one test cannot change
    // the values of another.
    std::function<std::shared_ptr<UiTweenSettings>()> settings;
    // Adds the component the pair animates. It is null for kinds that work on the transform, since
    // MakeRect already provides a RectTransform, and Target checks for that before calling it.
    std::function<void(engine::GameObject*)> prepare;
    std::function<Vector4(engine::GameObject*)> read;
    // The value expected after playing toward Start, and, for the kinds other than
    // AnchoredPathMove, after forcing Start as well.
    Vector4 hidden;
    Vector4 shown;
};

// Components that a kind does not use stay 0 on both the expected and the read side, so one
// comparison of four numbers serves every kind.
Vector4 V(float x, float y = 0, float z = 0, float w = 0) { return {x, y, z, w}; }

// Gives the settings the common length and a linear ease in both directions. It returns the same
// object under its own type, so a case can go on to set fields that the base class lacks.
template <typename S> std::shared_ptr<S> Timed(std::shared_ptr<S> s) {
    s->Duration = kDuration;
    s->Ease = static_cast<int>(engine::Ease::Linear);
    s->HideEase = static_cast<int>(engine::Ease::Linear);
    return s;
}

// Builds the table that the first two tests walk through. Where a case sets no start or end value,
// the settings' own default is under test too: Fade goes from 0 to 1, FillAmount ends at 1 and
// FlexHeight starts at 0.
std::vector<PairCase> Cases() {
    std::vector<PairCase> cases;
    cases.push_back({"Color",
                     [] {
                         auto s = Timed(std::make_shared<ColorUiTweenSettings>());
                         s->StartColor = {1, 0, 0, 0};
                         s->EndColor = {0, 1, 0, 1};
                         return s;
                     },
                     [](engine::GameObject* go) { go->AddComponent<engine::Image>(); },
                     [](engine::GameObject* go) {
                         auto c = go->GetComponent<engine::Image>()->color;
                         return V(c.r, c.g, c.b, c.a);
                     },
                     V(1, 0, 0, 0), V(0, 1, 0, 1)});
    // The hidden alpha is 0.5 and not 0, so a pair that simply faded from nothing would fail here.
    cases.push_back({"SpriteRenderer",
                     [] {
                         auto s = Timed(std::make_shared<SpriteRendererUiTweenSettings>());
                         s->StartColor = {0, 0, 1, 0.5f};
                         s->EndColor = {1, 1, 1, 1};
                         return s;
                     },
                     [](engine::GameObject* go) { go->AddComponent<engine::SpriteRenderer>(); },
                     [](engine::GameObject* go) {
                         auto c = go->GetComponent<engine::SpriteRenderer>()->color;
                         return V(c.r, c.g, c.b, c.a);
                     },
                     V(0, 0, 1, 0.5f), V(1, 1, 1, 1)});
    cases.push_back({"Fade", [] { return Timed(std::make_shared<FadeUiTweenSettings>()); },
                     [](engine::GameObject* go) { go->AddComponent<engine::CanvasGroup>(); },
                     [](engine::GameObject* go) { return V(go->GetComponent<engine::CanvasGroup>()->alpha); }, V(0), V(1)});
    cases.push_back({"FillAmount",
                     [] {
                         auto s = Timed(std::make_shared<FillAmountUiTweenSettings>());
                         s->StartValue = 0.25f;
                         return s;
                     },
                     [](engine::GameObject* go) { go->AddComponent<engine::Image>(); },
                     [](engine::GameObject* go) { return V(go->GetComponent<engine::Image>()->fillAmount); }, V(0.25f), V(1)});
    // The end value 3 lies outside 0 to 1, which shows that the flexible height is not treated as
    // a fraction. FlexWidth below keeps both defaults instead.
    cases.push_back({"FlexHeight",
                     [] {
                         auto s = Timed(std::make_shared<FlexHeightLEUiTweenSettings>());
                         s->EndValue = 3;
                         return s;
                     },
                     [](engine::GameObject* go) { go->AddComponent<engine::LayoutElement>(); },
                     [](engine::GameObject* go) { return V(go->GetComponent<engine::LayoutElement>()->flexibleHeight); }, V(0),
                     V(3)});
    cases.push_back({"FlexWidth", [] { return Timed(std::make_shared<FlexWidthLEUiTweenSettings>()); },
                     [](engine::GameObject* go) { go->AddComponent<engine::LayoutElement>(); },
                     [](engine::GameObject* go) { return V(go->GetComponent<engine::LayoutElement>()->flexibleWidth); }, V(0),
                     V(1)});
    // The settings hold one number for each end, and the play spreads it over three axes: 0.5
    // becomes (0.5, 0.5, 0.5). A mask on the axes is covered by a test of its own.
    cases.push_back({"Scale",
                     [] {
                         auto s = Timed(std::make_shared<ScaleUiTweenSettings>());
                         s->StartValue = 0.5f;
                         s->EndValue = 2;
                         return s;
                     },
                     nullptr,
                     [](engine::GameObject* go) {
                         auto v = go->transform()->localScale();
                         return V(v.x, v.y, v.z);
                     },
                     V(0.5f, 0.5f, 0.5f), V(2, 2, 2)});
    cases.push_back({"SizeDelta",
                     [] {
                         auto s = Timed(std::make_shared<SizeDeltaUiTweenSettings>());
                         s->StartValue = {10, 20};
                         s->EndValue = {300, 120};
                         return s;
                     },
                     nullptr,
                     [](engine::GameObject* go) {
                         auto v = go->GetComponent<engine::RectTransform>()->sizeDelta();
                         return V(v.x, v.y);
                     },
                     V(10, 20), V(300, 120)});
    // An anchored position has two components, so the z of the settings is left at 0 and is not
    // read back.
    cases.push_back({"AnchoredMove",
                     [] {
                         auto s = Timed(std::make_shared<AnchoredMoveUiTweenSettings>());
                         s->StartValue = {-100, 50, 0};
                         s->EndValue = {200, -40, 0};
                         return s;
                     },
                     nullptr,
                     [](engine::GameObject* go) {
                         auto p = go->GetComponent<engine::RectTransform>()->anchoredPosition();
                         return V(p.x, p.y);
                     },
                     V(-100, 50), V(200, -40)});
    cases.push_back({"WorldMove",
                     [] {
                         auto s = Timed(std::make_shared<WorldMoveUiTweenSettings>());
                         s->StartValue = {1, 2, 3};
                         s->EndValue = {-4, 5, 6};
                         return s;
                     },
                     nullptr,
                     [](engine::GameObject* go) {
                         auto p = go->transform()->position();
                         return V(p.x, p.y, p.z);
                     },
                     V(1, 2, 3), V(-4, 5, 6)});
    cases.push_back({"LocalMove",
                     [] {
                         auto s = Timed(std::make_shared<LocalMoveUiTweenSettings>());
                         s->StartValue = {0, 0, 0};
                         s->EndValue = {7, 8, 9};
                         return s;
                     },
                     nullptr,
                     [](engine::GameObject* go) {
                         auto p = go->transform()->localPosition();
                         return V(p.x, p.y, p.z);
                     },
                     V(0, 0, 0), V(7, 8, 9)});
    // The table checks just the two ends of the curve. Where its middle point lies is tested
    // separately, on the settings themselves.
    cases.push_back({"BezierWorldMove",
                     [] {
                         auto s = Timed(std::make_shared<BezierMoveWorldUiTweenSettings>());
                         s->StartValue = {0, 0, 0};
                         s->EndValue = {10, 0, 0};
                         return s;
                     },
                     nullptr,
                     [](engine::GameObject* go) {
                         auto p = go->transform()->position();
                         return V(p.x, p.y, p.z);
                     },
                     V(0, 0, 0), V(10, 0, 0)});
    cases.push_back({"AnchoredPathMove",
                     [] {
                         // A play ends on the second-to-last point; forcing on the last.
                         auto s = Timed(std::make_shared<AnchoredPathMoveUiTweenSettings>());
                         // Four corners of a square, so each possible end is a different point: a
                         // play stops on the third, (100, 100), while forcing the shown value goes
                         // to the fourth, (0, 100).
                         s->Path = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
                         return s;
                     },
                     nullptr,
                     [](engine::GameObject* go) {
                         auto p = go->GetComponent<engine::RectTransform>()->anchoredPosition();
                         return V(p.x, p.y);
                     },
                     // Hidden: a play toward Start also runs along the path to its third point.
                     V(100, 100), V(100, 100)});
    return cases;
}

class UiTweenPairsTest : public qvtest::WidgetsFixture {
protected:
    // Makes a new object for each case and test, so no value animated earlier can pass for the
    // result of the current play.
    engine::GameObject* Target(const PairCase& c) {
        engine::GameObject* go = MakeRect(c.name.c_str())->gameObject();
        if (c.prepare) c.prepare(go);
        return go;
    }
};

// Compares with an absolute tolerance of 0.001 whatever the size of the value. The text and the
// component index tell which step and which number went wrong.
void ExpectNear(const Vector4& actual, const Vector4& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " component " << i;
}

} // namespace

// Takes each kind through force hidden, play to shown and play back to hidden on one pair. The
// second play starts from where the first one ended.
TEST_F(UiTweenPairsTest, EveryKindPlaysToItsShownValuesAndBackToItsHiddenOnes) {
    for (const PairCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Target(c);
        auto settings = c.settings();
        auto tween = settings->TweenImplementation(go);
        // A fatal check: the lines below use the pointer, so a kind that makes no tween ends the
        // whole test, including the kinds after it.
        ASSERT_TRUE(tween);

        tween->ForceSetTargetValue(AnimationTargetValueType::Start);
        // The path kind is left out because its hidden value in the table describes where a play
        // ends, not where forcing puts the target.
        if (c.name != "AnchoredPathMove") ExpectNear(c.read(go), c.hidden, "forced hidden");

        int completions = 0;
        engine::Tween show = tween->Animate(AnimationTargetValueType::Target, [&] { ++completions; });
        ASSERT_TRUE(show.IsActive());
        // Two waits catch a callback that comes too early: at 0.25 s the count must still be 0,
        // and by 0.55 s in total it must be exactly 1.
        Seconds(kDuration / 2);
        EXPECT_EQ(completions, 0) << "half way";
        Seconds(kDuration / 2 + 0.05);
        EXPECT_EQ(completions, 1);
        ExpectNear(c.read(go), c.shown, "after showing");

        // Adds to the same counter, so a total of 2 shows both that the hide reported its end and
        // that the show did not report a second time.
        tween->Animate(AnimationTargetValueType::Start, [&] { ++completions; });
        Seconds(kDuration + 0.05);
        EXPECT_EQ(completions, 2);
        ExpectNear(c.read(go), c.hidden, "after hiding");
        // Messages logged while this kind played are dropped, so this test makes no statement
        // about them.
        errors.clear();
    }
}

// No time passes between forcing and reading, so a pair that started a play instead of writing the
// value would still stand on its old one.
TEST_F(UiTweenPairsTest, ForcingPutsEachKindOnItsValuesAtOnce) {
    for (const PairCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Target(c);
        auto settings = c.settings();
        auto tween = settings->TweenImplementation(go);
        tween->ForceSetTargetValue(AnimationTargetValueType::Target);
        Vector4 shown = c.shown;
        // Forcing uses the last point of the path, (0, 100), while the table's shown value holds
        // the point where a play stops.
        if (c.name == "AnchoredPathMove") shown = V(0, 100);
        ExpectNear(c.read(go), shown, "forced shown");
    }
}

// The hide values stand in for the show values unless they are negative, and zero counts as a real
// value. The show direction is read in every row as well, to prove that the hide fields do not
// reach it.
TEST_F(UiTweenPairsTest, HideDurationAndDelayFallBackOnlyWhenNegative) {
    ColorUiTweenSettings s;
    s.Duration = 0.4f;
    s.Delay = 0.2f;
    struct Row {
        // The first two numbers are the hide fields and the last two the expected results toward
        // Start. In the third row the duration -0.5 falls back to 0.4 while the delay 0.1 is kept,
        // so each field falls back on its own.
        float hideDuration, hideDelay, duration, delay;
    } rows[] = {{-1, -1, 0.4f, 0.2f}, {0, 0, 0, 0}, {-0.5f, 0.1f, 0.4f, 0.1f}, {1.5f, -3, 1.5f, 0.2f}};
    for (const Row& row : rows) {
        s.HideDuration = row.hideDuration;
        s.HideDelay = row.hideDelay;
        EXPECT_FLOAT_EQ(s.GetDuration(AnimationTargetValueType::Start), row.duration);
        EXPECT_FLOAT_EQ(s.GetDelay(AnimationTargetValueType::Start), row.delay);
        EXPECT_FLOAT_EQ(s.GetDuration(AnimationTargetValueType::Target), 0.4f);
        EXPECT_FLOAT_EQ(s.GetDelay(AnimationTargetValueType::Target), 0.2f);
    }
}

TEST_F(UiTweenPairsTest, EasingIdentifiersSwitchPlaysAndMapToTheStandardEases) {
    struct Row {
        int id;
        // Empty where the identifier has no standard ease. The rows hold that for 0, 37, 38 and
        // the negative -2 as well as the mapped ones.
        std::optional<engine::Ease> ease;
    } rows[] = {{0, std::nullopt},
                {1, engine::Ease::Linear},
                {4, engine::Ease::InOutSine},
                {6, engine::Ease::OutQuad},
                {18, engine::Ease::OutExpo},
                {24, engine::Ease::OutElastic},
                {27, engine::Ease::OutBack},
                {30, engine::Ease::OutBounce},
                {35, engine::Ease::InOutFlash},
                {37, std::nullopt},
                {38, std::nullopt},
                {-2, std::nullopt}};
    for (const Row& row : rows) EXPECT_EQ(UiEaseTable::StandardEase(row.id), row.ease) << row.id;

    ColorUiTweenSettings s;
    // Identifier 0 switches off the show direction alone. The hide direction has its own
    // identifier, still at its default here, and goes on playing until that is set to 0 too.
    s.Ease = 0;
    EXPECT_FALSE(s.CanPlay(AnimationTargetValueType::Target));
    EXPECT_TRUE(s.CanPlay(AnimationTargetValueType::Start));
    s.HideEase = 0;
    EXPECT_FALSE(s.CanPlay(AnimationTargetValueType::Start));
    s.Ease = 5;
    EXPECT_TRUE(s.CanPlay(AnimationTargetValueType::Target));
    // None is no direction to play in, so the answer is false even though the show ease has just
    // been set to a playable one.
    EXPECT_FALSE(s.CanPlay(AnimationTargetValueType::None));
}

TEST_F(UiTweenPairsTest, CustomCurveDrivesProgressAndAStandardEaseIgnoresIt) {
    // A curve that jumps to the end in the first tenth: half way the value is already shown.
    auto s = std::make_shared<FadeUiTweenSettings>();
    // Ease is left at its default for the first part, where the curve is expected to drive the
    // progress.
    s->Duration = 1;
    s->Curve = engine::AnimationCurve::Linear(0, 0, 0.1f, 1);
    // The keys are now (0, 0), (0.1, 1) and (1, 1). The last one holds the value up to the end, so
    // at 0.5 s of a 1 s play the alpha is already 1, where a linear play would give 0.5.
    s->Curve.AddKey(1, 1);
    engine::GameObject* go = MakeRect("Faded")->gameObject();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto tween = s->TweenImplementation(go);
    tween->ForceSetTargetValue(AnimationTargetValueType::Start);
    tween->Animate(AnimationTargetValueType::Target, nullptr);
    Seconds(0.5);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);

    // A pair does not stop its earlier plays; the element that owns it does.
    engine::Tweens::KillAll();
    s->Ease = static_cast<int>(engine::Ease::Linear);
    tween->ForceSetTargetValue(AnimationTargetValueType::Start);
    tween->Animate(AnimationTargetValueType::Target, nullptr);
    Seconds(0.5);
    // The curve is still set but no longer counts: half the time gives half the alpha. The
    // tolerance is wider here because the value is read in mid-play, where the size of a frame
    // step shows.
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);

    // An identifier outside the table says so and plays the curve.
    engine::Tweens::KillAll();
    s->Ease = 99;
    tween->ForceSetTargetValue(AnimationTargetValueType::Start);
    tween->Animate(AnimationTargetValueType::Target, nullptr);
    // Setting the identifier, forcing and starting the play must together log a single message.
    // The check is fatal because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("99"), std::string::npos);
    Seconds(0.5);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);
}

// Follows one group through a show, a hide and two forced values. Just the rule for the time of
// the animation is set here; what happens after the end comes from the settings' default, which
// the checks expect to act as BlockHide.
TEST_F(UiTweenPairsTest, FadeSetsPointerHitsWhileAnimatingAfterFinishingAndWhenForced) {
    auto s = std::make_shared<FadeUiTweenSettings>();
    s->Duration = 0.25f;
    s->Ease = 1;
    s->AnimatingBlockType = FadeUiTweenRaycastsType::BlockShow;
    engine::GameObject* go = MakeRect("Panel")->gameObject();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto tween = s->TweenImplementation(go);

    tween->Animate(AnimationTargetValueType::Target, nullptr);
    // Read right after Animate with no time passed, so the rule must be applied when the play
    // starts and not on its first update.
    EXPECT_FALSE(group->blocksRaycasts) << "showing with BlockShow";
    Seconds(0.3);
    EXPECT_TRUE(group->blocksRaycasts) << "shown: BlockHide does not apply";

    tween->Animate(AnimationTargetValueType::Start, nullptr);
    // BlockShow covers the show direction alone, so the group goes on taking hits during the hide
    // and loses them once the hide has ended.
    EXPECT_TRUE(group->blocksRaycasts) << "hiding with BlockShow only";
    Seconds(0.3);
    EXPECT_FALSE(group->blocksRaycasts) << "hidden with BlockHide";

    // A group forced to its hidden look must not catch presses meant for what lies behind it.
    tween->ForceSetTargetValue(AnimationTargetValueType::Target);
    EXPECT_TRUE(group->blocksRaycasts);
    tween->ForceSetTargetValue(AnimationTargetValueType::Start);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

// A missing component is reported when the pair is made. The tween is still returned, so callers
// need no null check, but its plays come back inactive and neither playing nor forcing logs the
// error again.
TEST_F(UiTweenPairsTest, TargetWithoutTheComponentLogsOnceAndSkipsItsPlays) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto fade = std::make_shared<FadeUiTweenSettings>();
    auto tween = fade->TweenImplementation(bare);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bare"), std::string::npos);
    EXPECT_NE(errors[0].find("canvas group"), std::string::npos);
    EXPECT_FALSE(tween->Animate(AnimationTargetValueType::Target, nullptr).IsActive());
    tween->ForceSetTargetValue(AnimationTargetValueType::Target);
    EXPECT_EQ(errors.size(), 1u);
}

// With the mask 2 the play changes x alone: from a scale of 1, x reaches 3 and y stays at 1.
// Forcing ignores the mask and puts all three axes on the start value, 0 by default.
TEST_F(UiTweenPairsTest, ScaleMaskLimitsThePlayButForcingSetsAllAxes) {
    auto s = Timed(std::make_shared<ScaleUiTweenSettings>());
    s->AxisConstraint = 2;
    s->EndValue = 3;
    engine::GameObject* go = engine::GameObject::Create("Scaled");
    auto tween = s->TweenImplementation(go);
    tween->Animate(AnimationTargetValueType::Target, nullptr);
    Seconds(0.6);
    EXPECT_NEAR(go->transform()->localScale().x, 3, 1e-3f);
    EXPECT_NEAR(go->transform()->localScale().y, 1, 1e-3f);
    tween->ForceSetTargetValue(AnimationTargetValueType::Start);
    EXPECT_EQ(go->transform()->localScale(), Vector3(0));
}

// The end value is an amount to turn by and not an angle to reach. Starting from 0, the first show
// of 90 degrees ends at 90 and the second at 180.
TEST_F(UiTweenPairsTest, LocalRotationTurnsByTheValueOnTopOfWhereItStands) {
    auto s = Timed(std::make_shared<LocalRotationUiTweenSettings>());
    s->EndValue = {0, 0, 90};
    engine::GameObject* go = engine::GameObject::Create("Dial");
    auto tween = s->TweenImplementation(go);
    tween->ForceSetTargetValue(AnimationTargetValueType::Start);
    tween->Animate(AnimationTargetValueType::Target, nullptr);
    Seconds(0.6);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 0.05f);
    // A second show without forcing turns a further quarter.
    tween->Animate(AnimationTargetValueType::Target, nullptr);
    Seconds(0.6);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 180, 0.05f);
}

// The switch comes after the delay and the duration together, 0.1 + 0.2 = 0.3 s. At 0.25 s the
// object is still inactive and at 0.35 s it is active.
TEST_F(UiTweenPairsTest, SwitchActivityForcesBothLooksAndSwitchesAfterDelayAndDuration) {
    auto s = std::make_shared<SwitchActivityUiTweenSettings>();
    s->SetIsActive(true);
    s->Duration = 0.2f;
    s->Delay = 0.1f;
    s->Ease = 1;
    engine::GameObject* go = engine::GameObject::Create("Badge");
    auto tween = s->TweenImplementation(go);
    tween->ForceSetTargetValue(AnimationTargetValueType::Start);
    EXPECT_FALSE(go->activeSelf());
    int calls = 0;
    // The check inside the callback fixes the order at the end of the play. A callback that relies
    // on the object being active already would find it inactive.
    tween->Animate(AnimationTargetValueType::Target, [&] {
        ++calls;
        EXPECT_FALSE(go->activeSelf()) << "the callback runs before the switch";
    });
    Seconds(0.25);
    EXPECT_FALSE(go->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(calls, 1);

    // Validate changes what the settings allow: after it, the pair refuses to play toward Start.
    s->Validate(go);
    EXPECT_FALSE(s->CanPlay(AnimationTargetValueType::Start));
}

// This pair animates nothing, so it is made with a null target. The callback is due at 0.2 + 0.3 =
// 0.5 s, between the two checks at 0.45 s and 0.55 s.
TEST_F(UiTweenPairsTest, DelayWaitsDelayPlusDuration) {
    auto s = std::make_shared<DelayUiTweenSettings>();
    s->Duration = 0.3f;
    s->Delay = 0.2f;
    int calls = 0;
    auto tween = s->TweenImplementation(nullptr);
    tween->Animate(AnimationTargetValueType::Target, [&] { ++calls; });
    Seconds(0.45);
    EXPECT_EQ(calls, 0);
    Seconds(0.1);
    EXPECT_EQ(calls, 1);
}

// Making the tween is enough to take the size; nothing has to play. The value is written into the
// settings object itself, so the start is the rect's size at the moment TweenImplementation is
// called.
TEST_F(UiTweenPairsTest, SizeDeltaCanTakeItsStartFromTheRect) {
    auto s = Timed(std::make_shared<SizeDeltaUiTweenSettings>());
    s->IsStartFromRect = true;
    engine::RectTransform* rt = MakeRect("Sized");
    rt->SetSizeDelta({40, 60});
    s->TweenImplementation(rt->gameObject());
    EXPECT_EQ(s->StartValue, engine::Vector2(40, 60));
}

// Unlike the scale pair, the move pairs respect the mask when forced. Mask 2 writes x alone,
// turning (10, 20) into (50, 20), and mask 4 writes y alone, turning (1, 2, 3) into (1, 9, 3).
TEST_F(UiTweenPairsTest, MoveForceWritesOnlyTheMaskedAxes) {
    auto anchored = Timed(std::make_shared<AnchoredMoveUiTweenSettings>());
    anchored->AxisConstraint = 2;
    anchored->EndValue = {50, 80, 0};
    engine::RectTransform* rt = MakeRect("Moved");
    rt->SetAnchoredPosition({10, 20});
    anchored->TweenImplementation(rt->gameObject())->ForceSetTargetValue(AnimationTargetValueType::Target);
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(50, 20));

    auto local = Timed(std::make_shared<LocalMoveUiTweenSettings>());
    local->AxisConstraint = 4;
    local->EndValue = {9, 9, 9};
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The parent stands away from the origin so that local and world positions differ. A pair that
    // wrote the world position would leave another local value.
    parent->transform()->SetPosition({100, 100, 100});
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 2, 3});
    local->TweenImplementation(child)->ForceSetTargetValue(AnimationTargetValueType::Target);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 9, 3));
}

// The ratio is measured from StartValue in both directions. With 0.25 between (0, 0, 0) and (8, 0,
// 4) the middle is (2, 0, 1); measured from the hide's own starting end it would be (6, 0, 3).
TEST_F(UiTweenPairsTest, BezierMiddlePointIsTheSameInBothDirections) {
    BezierMoveWorldUiTweenSettings s;
    s.StartValue = {0, 0, 0};
    s.EndValue = {8, 0, 4};
    s.MiddlePointRatio = 0.25f;
    // No extra height for now, so the middle point lies on the straight line and the ratio alone
    // decides where it is.
    s.HeightInfoShow = {BezierMiddlePointHeightType::None, 0};
    s.HeightInfoHide = s.HeightInfoShow;
    EXPECT_EQ(s.Curve(AnimationTargetValueType::Target).Point2, Vector3(2, 0, 1));
    EXPECT_EQ(s.Curve(AnimationTargetValueType::Start).Point2, Vector3(2, 0, 1));
    EXPECT_EQ(s.Curve(AnimationTargetValueType::Start).Point1, Vector3(8, 0, 4));
    // The default height info lifts the middle point of the show curve to a y of 1, while both
    // ends stay at 0.
    s.HeightInfoShow = BezierDataHeightInfo::Default;
    EXPECT_FLOAT_EQ(s.Curve(AnimationTargetValueType::Target).Point2.y, 1.0f);
}

// A play ends on the second-to-last point, which in a path of two is the first one. The target
// therefore stands on (5, 5) half way as well as after the end and does not approach (50, 50).
TEST_F(UiTweenPairsTest, PathOfTwoPointsStaysOnTheFirstAndShorterPathsMoveNothing) {
    auto s = Timed(std::make_shared<AnchoredPathMoveUiTweenSettings>());
    s->Path = {{5, 5, 0}, {50, 50, 0}};
    engine::RectTransform* rt = MakeRect("Walker");
    auto tween = s->TweenImplementation(rt->gameObject());
    tween->Animate(AnimationTargetValueType::Target, nullptr);
    Seconds(0.25);
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(5, 5));
    Seconds(0.3);
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(5, 5));

    // The path is replaced after the tween was made, and the same tween is expected to follow the
    // new one, so it must read the settings when it plays.
    s->Path = {{7, 7, 0}};
    int calls = 0;
    // Placed away from the single path point (7, 7), so a write from either the play or the
    // forcing would show.
    rt->SetAnchoredPosition({1, 1});
    tween->Animate(AnimationTargetValueType::Target, [&] { ++calls; });
    tween->ForceSetTargetValue(AnimationTargetValueType::Target);
    Seconds(0.6);
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(1, 1));
    // A path too short to move along still reports its end once, so a caller waiting for the
    // callback is not left hanging.
    EXPECT_EQ(calls, 1);
}

// The radius is left at its default, which is expected to be zero here. The play then has nowhere
// to spread to and must end on the target's own position, not on the origin.
TEST_F(UiTweenPairsTest, SpreadOutWithZeroRadiusEndsWhereItStood) {
    auto s = Timed(std::make_shared<AnchoredSpreadOutUiTweenSettings>());
    engine::RectTransform* rt = MakeRect("Coin");
    rt->SetAnchoredPosition({30, -12});
    s->TweenImplementation(rt->gameObject())->Animate(AnimationTargetValueType::Target, nullptr);
    Seconds(0.6);
    EXPECT_NEAR(rt->anchoredPosition().x, 30, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -12, 1e-3f);
}

// The target is destroyed 0.1 s into a play of 0.5 s, and the wait goes well past the planned end.
// The completion callback must stay silent, so code that counts on it has to deal with destruction
// by itself.
TEST_F(UiTweenPairsTest, TweensDieQuietlyWithTheirTarget) {
    auto s = Timed(std::make_shared<ColorUiTweenSettings>());
    engine::GameObject* go = MakeRect("Doomed")->gameObject();
    go->AddComponent<engine::Image>();
    auto tween = s->TweenImplementation(go);
    int calls = 0;
    tween->Animate(AnimationTargetValueType::Target, [&] { ++calls; });
    Seconds(0.1);
    engine::Destroy(go);
    Seconds(0.6);
    EXPECT_EQ(calls, 0);
    // Forcing a pair whose target is gone must do nothing harmful. There is no value left to
    // compare, so the test is simply that this call returns.
    tween->ForceSetTargetValue(AnimationTargetValueType::Target);
}
