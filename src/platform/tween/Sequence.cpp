/*
 * Lays child tweens and callbacks on one time line and plays them by seeking. The adding methods
 * check that the sequence still accepts items, work out a start time and insert into a list kept
 * sorted by start, growing the duration to fit. On each update Apply turns the loop position into
 * a local time, compares it with the previous one to find the direction, and walks the list that
 * way, seeking children and firing the callbacks it passes. Building has to come first, because
 * additions are refused once the core has started.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/basics/Log.h"

namespace engine {
namespace detail {

// A previousLocal of -1 lies before time 0, so a callback at 0 counts as crossed on the first
// pass. A previousLoop of -1 tells Apply that no loop has played, so there is nothing to rewind.
void SequenceCore::Startup() {
    previousLocal = -1;
    previousLoop = -1;
}

void SequenceCore::Rewind() {
    previousLocal = -1;
    previousLoop = -1;
}

void SequenceCore::ReleaseFunctions() {
    TweenCore::ReleaseFunctions();
    for (auto& item : items) item.callback = nullptr;
}

void SequenceCore::DoKill(bool fireOnKill) {
    if (!active) return;
    TweenCore::DoKill(fireOnKill);
    // Children die with their sequence, without callbacks: a held handle reads inactive.
    for (auto& item : items)
        if (item.tween) item.tween->DoKill(false);
}

void SequenceCore::Apply(float t, int completedLoops, bool backwards) {
    const float d = LoopDuration();
    // With an ease or curve, progress is scaled back to seconds: at d = 4, a progress of 0.5 plays
    // time 2.
    const float local = d > 0 ? (ease == Ease::Linear && !hasCurve ? t : EasedProgress(t) * d) : 0.0f;
    if (completedLoops != previousLoop) {
        // A new loop: a restart loop begins again from nothing, a yoyo loop turns round where it is.
        if (loopType != LoopType::Yoyo && previousLoop >= 0) {
            // Rewinding runs last to first, so where two children drive the same value, the
            // earlier one writes last and its start value stands.
            for (size_t i = items.size(); i-- > 0;) {
                auto& child = items[i].tween;
                if (child && child->active && child->startedUp && child->position > 0) child->Goto(0, false);
            }
        }
        // The reset lies outside the time line on the side play comes from. Backwards with d = 2
        // gives 3, so a callback at 2 still counts as crossed.
        if (loopType != LoopType::Yoyo || previousLoop < 0) previousLocal = backwards ? d + 1 : -1;
        previousLoop = completedLoops;
    }
    // Direction comes from the movement of local time, not from the backwards flag, so a yoyo leg
    // or an ease that dips back walks the list in reverse.
    const bool forward = local >= previousLocal;
    const float from = previousLocal;
    previousLocal = local;

    auto visit = [&](Item& item) {
        if (!item.tween) {
            // The range excludes the old time and includes the new one. A pass from 0.5 to 1 fires
            // a callback at 1, and the next pass, starting from 1, does not fire it again.
            const bool crossed = forward ? (item.start > from && item.start <= local)
                                         : (item.start < from && item.start >= local);
            if (crossed && firing) Call(item.callback, "sequence callback");
            return;
        }
        TweenCore& child = *item.tween;
        if (!child.active || !child.TargetAlive()) return;
        // Going forward, children not reached yet stay as they are (rewound when a loop restarts).
        if (forward && local < item.start) return;
        // A child that was jumped over still lands on its end: start 1, length 2 and local 5 give
        // 2. Going backwards past its start gives 0.
        const float childPos = std::clamp(local - item.start, 0.0f, item.length);
        bool justStarted = false;
        if (!child.startedUp) {
            if (!forward) return;
            child.delayElapsed = child.delay;
            child.EnsureStarted();
            justStarted = true;
            // Starting a child may end it or this whole sequence, so both are checked again before
            // seeking.
            if (!child.active || !active) return;
        }
        // A child that has just started is sought even at position 0, so its first value is
        // written.
        if (!justStarted && childPos == child.position) return;
        child.Goto(childPos, firing);
    };
    if (forward) {
        for (size_t i = 0; i < items.size() && active; ++i) visit(items[i]);
    } else {
        for (size_t i = items.size(); i-- > 0 && active;) visit(items[i]);
    }
    // Rewound to the start without callbacks (a parent sequence restarting): the next pass forward
    // is a fresh one, so callbacks at time 0 fire again.
    if (!firing && local <= 0) previousLocal = -1;
}

} // namespace detail

detail::SequenceCore* Sequence::Seq() const {
    return (_core && _core->isSequence) ? static_cast<detail::SequenceCore*>(_core.get()) : nullptr;
}

bool Sequence::CanAdd(const char* what) const {
    if (!Seq() || !_core->active) return false;
    if (_core->startedUp) {
        Log::Warning(std::string("Sequence.") + what + ": the sequence has already started; nothing added");
        return false;
    }
    return true;
}

// Refusals come before the first change to the child, so a rejected tween is left as it was. On
// success it is marked as sequenced, which keeps a second sequence from taking it.
bool Sequence::Adopt(const Tween& tween, const char* what) {
    if (!CanAdd(what)) return false;
    auto child = tween.Core();
    if (!child || !child->active) {
        Log::Warning(std::string("Sequence.") + what + ": the tween is not active; nothing added");
        return false;
    }
    if (child->sequenced || child == _core) {
        Log::Warning(std::string("Sequence.") + what + ": the tween already plays inside a sequence");
        return false;
    }
    if (child->startedUp) {
        Log::Warning(std::string("Sequence.") + what + ": the tween has already started; nothing added");
        return false;
    }
    if (child->loops < 0) Log::Warning(std::string("Sequence.") + what + ": an endless tween plays one loop inside a sequence");
    if (child->speedBased) {
        Log::Warning(std::string("Sequence.") + what + ": speed-based tweens cannot be sequenced; its value is read as a duration");
        child->speedBased = false;
    }
    child->sequenced = true;
    child->playing = true;
    return true;
}

void Sequence::Place(const std::shared_ptr<detail::TweenCore>& child, float at) {
    auto* seq = Seq();
    detail::SequenceCore::Item item;
    item.tween = child;
    // The delay is folded into the start and then cleared, so it is not waited for twice: at 1
    // with delay 0.5 starts at 1.5. Join later lines up with that 1.5.
    item.start = std::max(at + child->delay, 0.0f);
    child->delay = 0;
    child->delayElapsed = 0;
    item.length = child->FullDuration(true);
    item.order = seq->nextOrder++;
    seq->lastStart = item.start;
    seq->duration = std::max(seq->duration, item.start + item.length);
    // upper_bound lands after equal starts, which keeps ties in insertion order.
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), item.start,
                                [](float s, const detail::SequenceCore::Item& it) { return s < it.start; });
    seq->items.insert(pos, std::move(item));
}

// Moving all starts by the same amount keeps the list sorted, and lastStart moves along so Join
// still finds its partner.
void Sequence::ShiftAll(float seconds) {
    auto* seq = Seq();
    for (auto& item : seq->items) item.start += seconds;
    seq->lastStart += seconds;
    seq->duration += seconds;
}

// Negative, infinite and NaN times become 0; a NaN start would break the sorted search.
static float CleanTime(float t) { return std::isfinite(t) ? std::max(t, 0.0f) : 0.0f; }

Sequence& Sequence::Append(const Tween& tween) {
    if (Adopt(tween, "Append")) Place(tween.Core(), Seq()->duration);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Adopt(tween, "Join")) Place(tween.Core(), Seq()->lastStart);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (!Adopt(tween, "Prepend")) return *this;
    auto child = tween.Core();
    // The room is made before Place, which clears the delay. With delay 0.5 and length 1 the
    // others move by 1.5, and the child runs from 0.5 to 1.5.
    ShiftAll(child->delay + child->FullDuration(true));
    Place(child, 0);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (Adopt(tween, "Insert")) Place(tween.Core(), CleanTime(atTime));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanAdd("AppendInterval")) Seq()->duration += CleanTime(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanAdd("PrependInterval")) ShiftAll(CleanTime(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(Seq() ? Seq()->duration : 0, std::move(fn)); }

Sequence& Sequence::PrependCallback(std::function<void()> fn) { return InsertCallback(0, std::move(fn)); }

// A callback past the end lengthens the sequence, so duration 2 with a callback at 3 becomes 3.
// lastStart is left alone, so Join still refers to the last tween added.
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (!CanAdd("InsertCallback")) return *this;
    auto* seq = Seq();
    detail::SequenceCore::Item item;
    item.callback = std::move(fn);
    item.start = CleanTime(atTime);
    item.order = seq->nextOrder++;
    seq->duration = std::max(seq->duration, item.start);
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), item.start,
                                [](float s, const detail::SequenceCore::Item& it) { return s < it.start; });
    seq->items.insert(pos, std::move(item));
    return *this;
}

} // namespace engine
