#pragma once
// A tween made of other tweens placed on one time line: appended after everything so far, joined
// to the start of the last one added, or inserted at a time; with intervals and callbacks. Nested
// sequences are ordinary children. A child's own delay moves it later where it is placed.

#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine {

namespace detail {

class SequenceCore final : public TweenCore {
public:
    struct Item {
        std::shared_ptr<TweenCore> tween; // empty for a callback
        std::function<void()> callback;
        float start = 0;
        float length = 0;
        int order = 0;
    };

    SequenceCore() { isSequence = true; ease = Ease::Linear; }

    void Startup() override;
    void Apply(float t, int completedLoops, bool backwards) override;
    void Rewind() override;
    void DoKill(bool fireOnKill) override;
    void ReleaseFunctions() override;

    // Children in time order (ties in insertion order).
    std::vector<Item> items;
    float lastStart = 0;
    float previousLocal = -1;
    int previousLoop = -1;
    int nextOrder = 0;
};

} // namespace detail

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core) {}

    // Adding is refused (and logged) once the sequence has started, and for a tween already dead
    // or already inside a sequence.
    Sequence& Append(const Tween& tween);
    // Starts together with the tween added before it.
    Sequence& Join(const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& PrependCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

private:
    detail::SequenceCore* Seq() const;
    bool CanAdd(const char* what) const;
    bool Adopt(const Tween& tween, const char* what);
    void Place(const std::shared_ptr<detail::TweenCore>& child, float at);
    void ShiftAll(float seconds);
};

} // namespace engine
