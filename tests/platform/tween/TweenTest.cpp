/*
 * Runs tweens and sequences frame by frame on the engine fixture and compares values and callback
 * counts at chosen times. The fixture sets a step of 0.25 s, a test calls Frames to advance, and
 * the tween system then writes through the setters that the tweens were given. Tweens are reached
 * through handles that turn inactive once the tween is finished or killed. Because the times are
 * multiples of the step, many checks can demand exact values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Frames of a quarter second, so every tween time lands exactly on a frame.
class TweenTest : public qvtest::EngineFixture {
protected:
    // The base is set up first and the step is chosen after it. The frame counts in the tests
    // assume a quarter second, so a different step would shift nearly all expected values.
    void SetUp() override {
        EngineFixture::SetUp();
        Clock().SetStep(0.25);
    }
    // The getter and setter keep a reference to value, so the float has to outlive the tween's
    // last update.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, FloatTweenRunsToItsEndAndReadsInactiveAfterwards) {
    float x = 0;
    int completes = 0, kills = 0, updates = 0;
    Tween t = Linear(x, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(1);
    // One frame is a quarter of the 1 s duration, and 10 * 0.25 = 2.5.
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(3);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // The final frame counts as an update as well as a completion, which makes 4 updates for 4
    // frames.
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());
    Frames(2);
    t.Complete(); // a dead handle does nothing
    t.Kill();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayPauseCompleteAndRestart) {
    float x = 0;
    int completes = 0, starts = 0;
    // Auto-kill is off so that the tween can still be restarted after it has completed.
    Tween t = Linear(x, 4, 1).SetDelay(0.5f).SetAutoKill(false).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_EQ(starts, 0);
    Frames(1); // the delay is over: started, not moved yet
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_EQ(starts, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(starts, 1);
    t.Pause();
    Frames(2);
    EXPECT_FLOAT_EQ(x, 1);
    t.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(x, 2);
    // Jumps to the end value; passing false keeps OnComplete from running.
    t.Complete(false);
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsActive()); // auto-kill is off
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_FLOAT_EQ(x, 0);
    // Restart brings the delay back too: of the 1 s played here, 0.5 s is waiting and 0.5 s moves
    // x half way to 4.
    Frames(4);
    EXPECT_FLOAT_EQ(x, 2);
    t.Complete(true);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
    struct Row {
        LoopType type;
        int loops;
        float afterOneAndHalf; // seconds into a 1 s tween of 0 -> 1
        float atEnd;
    };
    // Restart begins again at 0. Yoyo turns round, so an even count ends at 0 and an odd one at 1.
    // Incremental starts each loop where the last one ended, giving 1.5 after 1.5 s and 3 at the
    // end.
    const Row rows[] = {{LoopType::Restart, 2, 0.5f, 1.0f}, {LoopType::Yoyo, 2, 0.5f, 0.0f},
                        {LoopType::Incremental, 3, 1.5f, 3.0f}, {LoopType::Yoyo, 3, 0.5f, 1.0f}};
    for (const Row& row : rows) {
        float x = 0;
        int steps = 0;
        Tween t = Linear(x, 1, 1).SetLoops(row.loops, row.type).OnStepComplete([&] { ++steps; });
        Frames(6);
        EXPECT_FLOAT_EQ(x, row.afterOneAndHalf) << static_cast<int>(row.type) << " x" << row.loops;
        // Together with the 6 frames before, this is more than the loops need, so the value must
        // also stay put after the end.
        Frames(4 * row.loops);
        EXPECT_FLOAT_EQ(x, row.atEnd) << static_cast<int>(row.type) << " x" << row.loops;
        EXPECT_EQ(steps, row.loops);
        EXPECT_FALSE(t.IsActive());
    }
    float y = 0;
    Tween endless = Linear(y, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 41 frames are 10.25 s, or 20 loops of 0.5 s and half a loop more. After an even number of
    // loops it runs forwards, so y is 0.5.
    Frames(41);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_FLOAT_EQ(y, 0.5f);
    // An endless tween has no last loop to reach, yet Complete must still end it.
    endless.Complete();
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
    float a = 2;
    // Relative adds the end value to the start: 2 + 3 = 5, passing 3.5 half way.
    Linear(a, 3, 1).SetRelative();
    float b = 2;
    // From swaps the direction: b jumps to 10 and returns to the 2 it had, passing 6 half way.
    Linear(b, 10, 1).From();
    EXPECT_FLOAT_EQ(b, 10); // From applies the start at once
    float c = 0;
    Tween speed = Linear(c, 8, 4).SetSpeedBased(); // 4 units a second: 2 s
    Frames(2);
    EXPECT_FLOAT_EQ(a, 3.5f);
    EXPECT_FLOAT_EQ(b, 6);
    EXPECT_FLOAT_EQ(c, 2);
    // Duration reports the time worked out from the speed, 8 units / 4 per second, not the 4 that
    // was passed in.
    EXPECT_FLOAT_EQ(speed.Duration(), 2);
    Frames(6);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_FLOAT_EQ(c, 8);
}

TEST_F(TweenTest, EasesAndCustomCurveShapeProgress) {
    float quad = 0, curved = 0, unset = 0;
    Linear(quad, 1, 1).SetEase(Ease::InQuad);
    // A curve over two seconds of key time maps onto the tween's one second.
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 1);
    // The extra key bends the line at its middle, so a curve read at the wrong key time would give
    // another value.
    curve.AddKey(1.0f, 0.9f);
    Linear(curved, 1, 1).SetEase(Ease::INTERNAL_Custom, curve);
    Linear(unset, 1, 1).SetEase(Ease::Unset, AnimationCurve::Linear(0, 0, 1, 1));
    // Half of the tween is reached: InQuad gives 0.5^2 = 0.25, and the two-second curve is read at
    // key time 1.
    Frames(2);
    EXPECT_FLOAT_EQ(quad, 0.25f);
    EXPECT_NEAR(curved, curve.Evaluate(1.0f), 1e-5f);
    EXPECT_FLOAT_EQ(unset, 0.5f);
}

TEST_F(TweenTest, UnscaledAndFixedClocks) {
    Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    bool called = false;
    Linear(scaled, 1, 1);
    Linear(unscaled, 1, 1).SetUpdate(true);
    // The delayed call is due although the time scale is 0, so by default it runs on the unscaled
    // clock.
    Tweens::DelayedCall(0.5f, [&] { called = true; });
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_TRUE(called);
    Frames(2);
    EXPECT_FLOAT_EQ(unscaled, 1);

    Time::SetTimeScale(1);
    float fixed = 0;
    Linear(fixed, 1, 1).SetUpdate(UpdateType::Fixed);
    Frames(2); // 25 fixed steps of 0.02 s
    // The tolerance is just over the 0.02 that one fixed step adds, since the steps need not line
    // up exactly with the frames.
    EXPECT_NEAR(fixed, 0.5f, 0.021f);
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalsAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence seq = Tweens::CreateSequence();
    std::vector<std::pair<std::string, float>> log;
    // Makes a callback that logs a label with the sequence's time. It holds seq by reference, so
    // Elapsed is read when the callback runs and not while the chain is being built.
    auto mark = [&](const char* what) { return [&log, &seq, what] { log.emplace_back(what, seq.Elapsed()); }; };
    seq.Append(Linear(a, 1, 1).OnStart(mark("a")))                         // 0.25 .. 1.25 after the prepend
        .Join(Linear(b, 1, 0.5f).SetDelay(0.25f).OnStart(mark("b")))       // 0.5 .. 1.0
        .AppendInterval(0.5f)                                              // ends 1.75
        .Append(Linear(c, 1, 0.5f).OnStart(mark("c")).OnComplete(mark("c done"))) // 1.75 .. 2.25
        .Insert(0.5f, Linear(d, 1, 0.25f).OnStart(mark("d")))              // 0.75 .. 1.0
        .PrependInterval(0.25f)
        .InsertCallback(2.0f, mark("callback"))
        .OnComplete(mark("sequence done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    // a started at 0.25 and b at 0.5, so a has done 0.5 of 1 s and b 0.25 of 0.5 s. d is moved
    // from 0.5 to 0.75 by the prepend and has just started.
    Frames(3); // 0.75
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(d, 0);
    Frames(6); // 2.25
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 1);
    // The callback stays at 2.0 because it was inserted after the prepend. At 2.25 the child
    // completes before the sequence. The times are multiples of a quarter, which float holds
    // exactly, so plain equality works.
    const std::vector<std::pair<std::string, float>> expected = {
        {"a", 0.25f}, {"b", 0.5f}, {"d", 0.75f}, {"c", 1.75f}, {"callback", 2.0f}, {"c done", 2.25f}, {"sequence done", 2.25f}};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceRestartLoopsAndNestingReplayChildrenInOrder) {
    float x = 0;
    int innerCallbacks = 0;
    Sequence inner = Tweens::CreateSequence();
    // Both children drive x. The second takes its start from where the first left it, so it runs
    // from 1 to 2 and not from 0.
    inner.AppendCallback([&] { ++innerCallbacks; }).Append(Linear(x, 1, 0.5f)).Append(Linear(x, 2, 0.5f));
    Sequence outer = Tweens::CreateSequence();
    int callbacks = 0;
    outer.AppendCallback([&] { ++callbacks; }).Append(inner).SetLoops(2);
    Frames(3); // 0.75 into the first loop
    EXPECT_FLOAT_EQ(x, 1.5f);
    Frames(2); // 0.25 into the second loop: rewound to the first child's start, not the second's
    EXPECT_FLOAT_EQ(x, 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_EQ(callbacks, 2);
    // The nested callback runs once per loop of the outer sequence, and the inner sequence ends
    // together with its owner.
    EXPECT_EQ(innerCallbacks, 2);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysItsChildrenBackwards) {
    float x = 0;
    int completes = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Linear(x, 1, 1)).Append(Linear(x, 2, 1).OnComplete([&] { ++completes; })).SetLoops(2, LoopType::Yoyo);
    Frames(6); // 1.5: half way through the second child
    EXPECT_FLOAT_EQ(x, 1.5f);
    Frames(4); // 0.5 into the way back
    EXPECT_FLOAT_EQ(x, 1.5f);
    Frames(4); // 1.5 back: in the first child again
    EXPECT_FLOAT_EQ(x, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(x, 0);
    // The child completes on the way forwards; passing its end again on the way back does not
    // report a second time.
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, ValueTypesZeroDurationAndMemberPairs) {
    Color c = Color::Black();
    Vector2 v2(0);
    Vector4 v4(0);
    Tweens::To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 1).SetEase(Ease::Linear);
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, 4), 1).SetEase(Ease::Linear);
    Tweens::To<Vector4>([&] { return v4; }, [&](Vector4 v) { v4 = v; }, Vector4(4), 1).SetEase(Ease::Linear).SetOptions(
        AxisConstraint::None, true);
    GameObject* go = GameObject::Create("Member");
    // Built from a getter and setter member pair, the tween takes the object itself as its target,
    // which is why it ends when the object is destroyed below.
    Tween scale = Tweens::To(go->transform(), &Transform::localScale, &Transform::SetLocalScale, Vector3(3), 1).SetEase(
        Ease::Linear);
    EXPECT_EQ(scale.Target(), go->transform());
    float instant = 0;
    int steps = 0, completes = 0;
    // With no duration, the three loops are stepped through and completed within the two frames.
    Linear(instant, 5, 0).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    float broken = 1;
    Linear(broken, 2, std::numeric_limits<float>::quiet_NaN()); // a NaN duration reads as 0
    Frames(2);
    // Black starts with alpha 1, so half way to (1, 0.5, 0, 0) the alpha is 0.5 too.
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(v2, Vector2(1, 2));
    EXPECT_EQ(v4, Vector4(2));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2));
    EXPECT_FLOAT_EQ(instant, 5);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(broken, 2);
    Destroy(go);
    Frames(1);
    EXPECT_FALSE(scale.IsActive());
}

TEST_F(TweenTest, SequenceRefusesChildrenItCannotOwn) {
    LogCapture logs;
    float x = 0;
    Tween t = Linear(x, 1, 1);
    Sequence s1 = Tweens::CreateSequence();
    s1.Append(t);
    Tweens::CreateSequence().Append(t); // already in s1
    t.Kill();                           // refused: the sequence owns it
    EXPECT_TRUE(t.IsActive());
    // The sequence has to run a frame before the next call, since adding to it is refused once it
    // has started.
    Frames(1);
    s1.AppendInterval(1); // started
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Sequence"), 2);
    // Killing the owner is what ends the child that would not be killed by itself.
    s1.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    GameObject* go = GameObject::Create("Mover");
    GameObject* other = GameObject::Create("Other");
    int completes = 0;
    Tween move = TweenMove(go->transform(), Vector3(4, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tween scale = TweenScale(go->transform(), 2.0f, 1);
    Tween keep = TweenMove(other->transform(), Vector3(0, 4, 0), 1);
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));
    // Passing true completes the tweens before they are killed, so both reach their end values and
    // OnComplete runs. The count covers the two tweens of this transform and leaves the other
    // object's alone.
    EXPECT_EQ(Tweens::Kill(go->transform(), true), 2);
    EXPECT_EQ(go->transform()->position(), Vector3(4, 0, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(keep.IsPlaying());

    float f = 0;
    // Any address can serve as a target, here that of the float itself.
    Tween owned = Linear(f, 1, 1).SetTarget(&f);
    // Killed without completing and before its first frame, so f keeps its start value.
    EXPECT_EQ(Tweens::Kill(&f), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(f, 0);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, TweenKilledInsideItsOwnUpdateStopsCleanly) {
    float x = 0, y = 0;
    int updates = 0, completes = 0, kills = 0;
    // The callback needs the handle of the tween it belongs to, which exists only after the chain
    // has been built; the shared pointer is filled in then.
    auto self = std::make_shared<Tween>();
    Tween other = Linear(y, 1, 1);
    *self = Linear(x, 1, 1)
                .OnUpdate([&, self] {
                    ++updates;
                    // The second update comes at 0.5 s, which is the x expected below. Both tweens
                    // end without completing, and the new one takes y to -1 in a single frame.
                    if (updates == 2) {
                        self->Kill();
                        other.Kill();
                        Linear(y, -1, 0.25f); // made during the update: runs from the next frame
                    }
                })
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
    Frames(5);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, -1);
    EXPECT_FALSE(self->IsActive());
    self.reset(); // the handle in the lambda and this one: no cycle survives the tween
}

TEST_F(TweenTest, TweenOfADestroyedObjectDiesQuietly) {
    LogCapture logs;
    GameObject* go = GameObject::Create("Gone");
    int calls = 0;
    Tween t = TweenLocalMove(go->transform(), Vector3(1, 1, 1), 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 1);
    Destroy(go);
    Frames(2);
    // Destroying the target stops the tween without a further update or a completion.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    // A null transform yields a handle that is inactive from the start, so callers can chain on
    // it.
    EXPECT_FALSE(TweenMove(nullptr, Vector3(1), 1).IsActive());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture logs;
    float x = 0;
    Linear(x, 1, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
    Frames(2);
    EXPECT_FLOAT_EQ(x, 1);
    // The tween takes two frames and the callback throws in both. Each throw is logged, and x
    // still reaches its end.
    EXPECT_EQ(logs.Count(LogLevel::Error, "boom"), 2);
}

TEST_F(TweenTest, QuaternionTurnsTheShortWayAndEulerModeTurnsBeyond360) {
    GameObject* go = GameObject::Create("Turner");
    Transform* t = go->transform();
    TweenRotate(t, Vector3(0, 350, 0), 1).SetEase(Ease::Linear);
    Frames(2);
    // 350 degrees is 10 back from 0, so half of the short way is -5, read as 355. The long way
    // would give 175.
    EXPECT_NEAR(math::Angle(t->rotation(), math::Euler(0, 355, 0)), 0, 0.01f);
    Tweens::Kill(t);

    GameObject* spinner = GameObject::Create("Spinner");
    int wraps = 0;
    float last = 0;
    TweenLocalRotate(spinner->transform(), Vector3(0, 720, 0), 1, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            const float y = spinner->transform()->localEulerAngles().y;
            // The reading falls only when it wraps; the margin of 1 keeps small rounding dips from
            // being counted.
            if (y + 1 < last) ++wraps;
            last = y;
        });
    // 720 degrees in 30 frames is 24 a frame, so one turn takes 15 frames. The 31st frame below
    // leaves one to spare for rounding of the step.
    Clock().SetStep(1.0 / 30.0);
    Frames(31);
    EXPECT_EQ(wraps, 2); // two full turns: the reading wraps past 360 and again at 720
    EXPECT_NEAR(math::Angle(spinner->transform()->localRotation(), Quaternion(1, 0, 0, 0)), 0, 0.05f);
}

TEST_F(TweenTest, PunchShakePathAndBezierEndWhereTheyShould) {
    GameObject* go = GameObject::Create("Shapes");
    Transform* t = go->transform();
    // A start away from the origin, so that returning to the start can be told from being reset to
    // zero.
    t->SetLocalPosition(Vector3(1, 2, 3));
    float peak = 0;
    TweenPunchPosition(t, Vector3(0, 1, 0), 1, 2, 0.5f).OnUpdate([&] { peak = std::max(peak, t->localPosition().y - 2); });
    Frames(4);
    EXPECT_NEAR(glm::length(t->localPosition() - Vector3(1, 2, 3)), 0, 1e-5f);
    EXPECT_GT(peak, 0.3f);

    TweenShakePosition(t, Vector3(0.5f), 1, 12);
    Frames(2);
    // Only the fact of having moved is checked here, not where to; the exact check is that the
    // shake ends where it began.
    EXPECT_GT(glm::length(t->localPosition() - Vector3(1, 2, 3)), 0.0f);
    Frames(2);
    EXPECT_NEAR(glm::length(t->localPosition() - Vector3(1, 2, 3)), 0, 1e-5f);

    t->SetPosition(Vector3(0));
    TweenPath(t, {Vector3(1, 0, 0), Vector3(1, 3, 0)}, 1).SetEase(Ease::Linear);
    // The path starts from the current position and is measured by length: 1 unit to the first
    // point and 3 to the second. A quarter of the time therefore reaches the first point and not
    // half of the list.
    Frames(1); // a quarter of the 4-unit path
    EXPECT_NEAR(glm::length(t->position() - Vector3(1, 0, 0)), 0, 1e-5f);
    Frames(3);
    EXPECT_NEAR(glm::length(t->position() - Vector3(1, 3, 0)), 0, 1e-5f);

    t->SetPosition(Vector3(0));
    TweenMoveQuadBezier(t, Vector3(1, 2, 0), Vector3(2, 0, 0), 1).SetEase(Ease::Linear);
    // Half way along the curve is a quarter of the start, half of the control point and a quarter
    // of the end: (0.5 + 0.5, 1 + 0, 0) = (1, 1, 0).
    Frames(2);
    EXPECT_NEAR(glm::length(t->position() - Vector3(1, 1, 0)), 0, 1e-5f);
    Frames(2);
    EXPECT_NEAR(glm::length(t->position() - Vector3(2, 0, 0)), 0, 1e-5f);
}

TEST_F(TweenTest, AxisConstraintMovesOnlyItsAxis) {
    GameObject* go = GameObject::Create("Axis");
    go->transform()->SetPosition(Vector3(1, 1, 1));
    TweenMoveY(go->transform(), 5, 1);
    go->transform()->SetPosition(Vector3(7, 1, 1)); // moved by something else meanwhile
    Frames(4);
    // y has gone from 1 to 5 while x keeps the 7 set during the tween. A tween that wrote back the
    // whole position it started from would have returned x to 1.
    EXPECT_EQ(go->transform()->position(), Vector3(7, 5, 1));
}

} // namespace
