#pragma once
// Scripted players of the three lock minigames. Each plays by touch only, as a player would:
// it looks at what the lock shows (plugs and sockets, the scanned prints, the pick and the
// pins' zones) and queues finger events for the coming frames. `Step` runs once before each
// frame; a solver holds its lock weakly and stops when the lock has gone or ended.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class ScriptedInput;
}

namespace qv {
class BaseLockController;
class ElectroLockController;
class FingerPrintLockController;
class SimpleLockController;
} // namespace qv

namespace qv::autoplay {

class LockSolver {
public:
    virtual ~LockSolver() = default;
    // Queues what the finger does from the next frame on.
    virtual void Step(engine::ScriptedInput& script, int nextFrame) = 0;
    // The right solver for the lock, or null for a kind nobody plays.
    static std::unique_ptr<LockSolver> For(BaseLockController* lock);

protected:
    // Busy until this frame (the queued touches are still being played).
    int _busyUntil = 0;
};

// Drags each plug onto a free socket of its kind.
class ElectroSolver : public LockSolver {
public:
    explicit ElectroSolver(ElectroLockController* lock);
    void Step(engine::ScriptedInput& script, int nextFrame) override;

private:
    engine::Ref<ElectroLockController> _lock;
    std::size_t _plug = 0;
    std::vector<const void*> _takenSockets;
};

// Moves the scanner over every printed button until the prints are all shown, then types the
// shown code on the keypad and presses enter.
class FingerprintSolver : public LockSolver {
public:
    explicit FingerprintSolver(FingerPrintLockController* lock);
    void Step(engine::ScriptedInput& script, int nextFrame) override;

private:
    bool AllPrintsShown() const;
    engine::Ref<FingerPrintLockController> _lock;
    int _phase = 0; // 0 pick the scanner up, 1 scanning, 2 typing, 3 enter pressed
    std::size_t _button = 0;
    engine::Vector2 _finger{0};
    std::string _code;
    std::size_t _typed = 0;
};

// Turns the pick by circling a finger around it, into each closed pin's zone in turn, and
// holds it there until the pin opens.
class PinSolver : public LockSolver {
public:
    explicit PinSolver(SimpleLockController* lock);
    void Step(engine::ScriptedInput& script, int nextFrame) override;

private:
    engine::Ref<SimpleLockController> _lock;
    bool _down = false;
    float _fingerAngle = 0;
};

// The screen point (pixels, origin bottom left) of a world point seen by the level's camera.
engine::Vector2 ScreenOfWorld(engine::Vector3 world);

} // namespace qv::autoplay
