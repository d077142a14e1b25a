/*
 * Plays the lock minigames by queuing touches on a ScriptedInput. LockSolver::For picks the solver
 * by the lock's actual type, and its Step is then called with the number of the coming frame. The
 * electro and fingerprint solvers queue a gesture several frames long and sit out until
 * _busyUntil, while the pin solver steers anew at each call from the angle the lock reports.
 * ScreenOfWorld gives them the places to touch.
 */
#include "app/autoplay/LockSolvers.h"

#include <algorithm>
#include <cmath>

#include "gameplay/locks/BaseLockController.h"
#include "gameplay/locks/LockCamera.h"
#include "gameplay/locks/electro/Connector.h"
#include "gameplay/locks/electro/ElectroLockController.h"
#include "gameplay/locks/electro/InputConnector.h"
#include "gameplay/locks/fingerprint/ClickableButtonsController.h"
#include "gameplay/locks/fingerprint/FingerPrintButton.h"
#include "gameplay/locks/fingerprint/FingerPrintHintElement.h"
#include "gameplay/locks/fingerprint/FingerPrintLockController.h"
#include "gameplay/locks/pins/SimpleLockController.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/Screen.h"

namespace qv::autoplay {

// Gives (0, 0) when the level has no camera, which callers cannot tell from a real point in the
// corner.
engine::Vector2 ScreenOfWorld(engine::Vector3 world) {
    engine::Camera* camera = LockCamera::Level();
    if (!camera) return {0, 0};
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// A null lock fails every cast and so gives null as well.
std::unique_ptr<LockSolver> LockSolver::For(BaseLockController* lock) {
    if (auto* electro = dynamic_cast<ElectroLockController*>(lock)) return std::make_unique<ElectroSolver>(electro);
    if (auto* print = dynamic_cast<FingerPrintLockController*>(lock)) return std::make_unique<FingerprintSolver>(print);
    if (auto* pins = dynamic_cast<SimpleLockController*>(lock)) return std::make_unique<PinSolver>(pins);
    return nullptr;
}

// --- electro -----------------------------------------------------------------------------

ElectroSolver::ElectroSolver(ElectroLockController* lock) : _lock(lock) {}

// Handles at most one plug per call. The index moves on before the plug is examined, so a missing
// plug, or one with no free socket of its type, is passed over for good.
void ElectroSolver::Step(engine::ScriptedInput& script, int nextFrame) {
    ElectroLockController* lock = _lock.Get();
    if (!lock || lock->IsEnded() || nextFrame < _busyUntil) return;
    if (_plug >= lock->_connectors.size()) return;
    Connector* plug = lock->_connectors[_plug].Get();
    ++_plug;
    if (!plug) return;
    InputConnector* target = nullptr;
    for (const auto& socketRef : lock->_inputConnectors) {
        InputConnector* socket = socketRef.Get();
        if (!socket || socket->Type() != plug->Type() || socket->CurrentConnector()) continue;
        // A socket stays reserved from the moment a drag to it is queued, whether or not the lock
        // already reports a connector there. The stored addresses are only compared, never
        // followed.
        if (std::find(_takenSockets.begin(), _takenSockets.end(), socket) != _takenSockets.end()) continue;
        target = socket;
        break;
    }
    if (!target) return;
    _takenSockets.push_back(target);
    // A plug moves in its parent's plane: right on the screen is its parent's -x, by the
    // lock's sensitivity per screen width.
    engine::Transform* parent = plug->transform()->parent();
    // localPosition is measured in the parent's space, so the target must be brought there before
    // the two are subtracted.
    const engine::Vector3 to = parent ? parent->InverseTransformPoint(target->transform()->position())
                                      : target->transform()->position();
    const engine::Vector3 travel = to - plug->transform()->localPosition();
    const float width = static_cast<float>(engine::Screen::width());
    const float sensitivity = lock->_sensitivity > 0 ? lock->_sensitivity : 1.0f;
    const engine::Vector2 from = ScreenOfWorld(plug->transform()->position());
    // Both axes scale by the screen's width, not its height. With width 1080 and sensitivity 2, a
    // travel of -0.5 in x becomes 0.5 * 540 = 270 pixels to the right.
    const engine::Vector2 end = from + engine::Vector2(-travel.x, travel.y) * (width / sensitivity);
    constexpr int DragFrames = 20;
    script.Press(nextFrame, from);
    script.Drag(nextFrame + 1, nextFrame + DragFrames, from, end);
    script.Release(nextFrame + DragFrames + 1);
    // Starting at frame 100, the press is at 100, the drag runs from 101 to 120, the release is at
    // 121 and the next plug may start at 132.
    _busyUntil = nextFrame + DragFrames + 12;
}

// --- fingerprint -------------------------------------------------------------------------

FingerprintSolver::FingerprintSolver(FingerPrintLockController* lock) : _lock(lock) {}

bool FingerprintSolver::AllPrintsShown() const {
    const FingerPrintLockController* lock = _lock.Get();
    // No hints yet counts as not shown; the loop alone would pass an empty list.
    if (!lock || lock->CreatedHints().empty()) return false;
    for (const auto& hint : lock->CreatedHints())
        if (!hint || hint->IsDefault()) return false;
    return true;
}

// Runs as a small state machine whose _phase only goes up. The finger stays down from phase 0
// through the whole scan, and _finger remembers where it rests so that the next drag starts there.
// After enter, phase 3 queues nothing more.
void FingerprintSolver::Step(engine::ScriptedInput& script, int nextFrame) {
    FingerPrintLockController* lock = _lock.Get();
    if (!lock || lock->IsEnded() || nextFrame < _busyUntil) return;
    constexpr int MoveFrames = 10;
    constexpr int ScanFrames = 48; // a little longer than a print takes to show
    switch (_phase) {
    case 0: // the scanner rests off the board: a finger anywhere on the touch area takes it
        _finger = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.25f};
        script.Press(nextFrame, _finger);
        _busyUntil = nextFrame + 2;
        _phase = 1;
        return;
    case 1: {
        // Running out of buttons ends the scan too, even if some print has not shown. The code is
        // the hints' texts joined in list order.
        if (AllPrintsShown() || _button >= lock->_fingerPrintButtons.size()) {
            script.Release(nextFrame);
            for (const auto& hint : lock->CreatedHints()) _code += hint->Text();
            _busyUntil = nextFrame + 30; // the keypad opens once the scanner is put down
            _phase = 2;
            return;
        }
        FingerPrintButton* button = lock->_fingerPrintButtons[_button++].Get();
        if (!button) return;
        const engine::Vector2 to = ScreenOfWorld(button->transform()->position());
        script.Drag(nextFrame, nextFrame + MoveFrames - 1, _finger, to);
        _finger = to;
        // From frame 100 the finger moves during 100 to 109 and then rests on the button until
        // 158, giving the scanner time to work.
        _busyUntil = nextFrame + MoveFrames + ScanFrames;
        return;
    }
    case 2: {
        // Waits without using up a digit until the keypad takes clicks.
        if (!lock->_clickableButtonsController || !lock->_clickableButtonsController->CanTrackClick()) return;
        if (_typed < _code.size()) {
            const char digit = _code[_typed++];
            // Buttons are taken in list order as 1, 2, 3 and so on, so '3' is index 2. A character
            // below '1' would wrap to a huge index and is turned away by its own test; a character
            // with no button is skipped, as _typed has already moved on.
            const std::size_t index = static_cast<std::size_t>(digit - '1');
            if (digit < '1' || index >= lock->_fingerPrintButtons.size() || !lock->_fingerPrintButtons[index]) return;
            script.Tap(nextFrame, ScreenOfWorld(lock->_fingerPrintButtons[index]->transform()->position()));
            _busyUntil = nextFrame + 4;
            return;
        }
        if (lock->_enterGameButton) {
            script.Tap(nextFrame, ScreenOfWorld(lock->_enterGameButton->transform()->position()));
            _busyUntil = nextFrame + 4;
        }
        _phase = 3;
        return;
    }
    default:
        return;
    }
}

// --- pins --------------------------------------------------------------------------------

PinSolver::PinSolver(SimpleLockController* lock) : _lock(lock) {}

// A feedback loop: each call compares the pick's present angle with the pin's zone and queues at
// most one small move. The finger goes down once and is not lifted here, so a pin's opening just
// shifts the aim to the next closed one.
void PinSolver::Step(engine::ScriptedInput& script, int nextFrame) {
    SimpleLockController* lock = _lock.Get();
    if (!lock || lock->IsEnded() || !lock->_pick || nextFrame < _busyUntil) return;
    const engine::Vector2 centre = ScreenOfWorld(lock->_pick->position());
    // The finger circles the pick at a fixed share of the screen's width (300 pixels on the
    // 1080 wide reference screen), so on a small screen it stays on the screen.
    const float Radius = 300.0f * (static_cast<float>(engine::Screen::width()) / 1080.0f);
    // Zero degrees lies to the right of the pick, and growing angles go anticlockwise, since
    // screen y points up.
    auto fingerAt = [&](float degrees) {
        const float r = engine::math::Deg2Rad * degrees;
        return centre + engine::Vector2(std::cos(r), std::sin(r)) * Radius;
    };
    if (!_down) {
        script.Press(nextFrame, fingerAt(_fingerAngle));
        _down = true;
        return;
    }
    const OpenSimpleLockInfo* pin = nullptr;
    for (const OpenSimpleLockInfo& info : lock->LockInfos)
        if (!info.IsOpen) {
            pin = &info;
            break;
        }
    if (!pin) return;
    // Aim for the middle of the zone; inside its inner half the pick is held still.
    OpenSimpleLockInfo inner = *pin;
    // Halved on a copy, leaving the lock's own pin untouched. A RangeAngle of 10 is tested as 5,
    // so the pick settles well within the zone rather than at its edge.
    inner.RangeAngle = pin->RangeAngle * 0.5f;
    if (SimpleLockController::IsInZone(inner, lock->CurrentAngle())) return;
    const float towards = SimpleLockController::WrapAngle(pin->OpeningAngle - lock->CurrentAngle());
    // The pick turns against the finger: a finger going clockwise turns it up.
    const float step = std::clamp(std::fabs(towards), 0.5f, 3.0f);
    // The angle may grow past a full circle, which does no harm because only its sine and cosine
    // are used.
    const float next = _fingerAngle + (towards > 0 ? -step : step);
    script.Move(nextFrame, fingerAt(next));
    _fingerAngle = next;
}

} // namespace qv::autoplay
