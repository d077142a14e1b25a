/*
 * Turns a pick by dragging and lifts the pins of a lock as their timers run down. SetSettings must
 * run before Start: it keeps one pin list as the configured reference and a second, LockInfos,
 * whose times and open flags are changed from outside by the pin bar. Start puts the pick at a
 * free angle, pointer events begin and end a drag, and LockUpdate applies the drag and then moves
 * the pins from the remaining times. When all pins are open it ends the game as won.
 */
#include "gameplay/locks/pins/SimpleLockController.h"

#include <cmath>

#include "audio/SfxAudioSystem.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/locks/LockCamera.h"
#include "gameplay/locks/screens/LockScreenBase.h"
#include "gameplay/locks/LockInput.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/Screen.h"
#include "core/content/ConfigLookup.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

// Appends to both lists, so it is meant to run once per lock. Settings of another type add no
// pins, and a lock without pins counts as fully open at the first check in TryOpenLock.
void SimpleLockController::SetSettings(std::shared_ptr<BaseLockSettings> settings) {
    BaseLockController::SetSettings(settings);
    auto pins = std::dynamic_pointer_cast<SimpleLockSettings>(settings);
    if (!pins) return;
    for (OpenSimpleLockInfo info : pins->LockSetting) {
        // Written as a negated comparison so that a NaN time is caught along with zero and
        // negative ones.
        if (!info.IsOpen && !(info.OpenTime > 0)) {
            // A pin that needs no time has nothing to fill: it counts as open from the start.
            engine::Log::Error("SimpleLockController: pin " + std::to_string(_startLockInfos.size()) +
                               " of '" + gameObject()->GetName() + "' has an open time of " +
                               std::to_string(info.OpenTime) + "; it counts as open");
            info.IsOpen = true;
        }
        _startLockInfos.push_back(info);
        LockInfos.push_back(info);
    }
}

// The base class takes over when the screen could not be shown, so the flow does not wait for a
// callback from it.
void SimpleLockController::ShowLockScreen() {
    if (!ScreensManager::Instance()->ShowScreen<SimpleLockScreen>(nullptr, ContinueWhenScreenShown()))
        BaseLockController::ShowLockScreen();
}

// Both ends count as inside, and there is no wrap at 360: a zone at 5 with a range of 10 covers -5
// to 15, so 355 is outside it.
bool SimpleLockController::IsInZone(const OpenSimpleLockInfo& zone, float angle) {
    return angle >= zone.OpeningAngle - zone.RangeAngle && angle <= zone.OpeningAngle + zone.RangeAngle;
}

// Collects the whole degrees outside all zones and picks one, so no pin starts filling by itself.
// A zone at 90 with a range of 10 rules out 80 to 100, leaving 339 candidates. Returns -1 when
// none is left.
int SimpleLockController::DrawStartAngle(const std::vector<OpenSimpleLockInfo>& zones) {
    std::vector<int> free;
    for (int degree = 0; degree < 360; ++degree) {
        bool inside = false;
        for (const OpenSimpleLockInfo& zone : zones) inside = inside || IsInZone(zone, static_cast<float>(degree));
        if (!inside) free.push_back(degree);
    }
    if (free.empty()) return -1;
    return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

// Brings a difference into the range above -180 up to and including 180, the shorter way round:
// 350 becomes -10, -350 becomes 10 and -180 becomes 180. Infinite or NaN input gives 0, so it
// cannot spoil the pick's rotation.
float SimpleLockController::WrapAngle(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

void SimpleLockController::Start() {
    _soundSettings = ConfigLookup::Get<SoundSettings>();
    engine::Transform* pick = _pick.Get();
    // RotateLock turns relative to the present rotation, so the pick is reset first to make the
    // drawn angle absolute.
    if (pick) pick->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    _startPinsPositions.clear();
    // Rest positions are taken before any pin moves. An empty slot gets a placeholder so that
    // indices stay aligned with _pins.
    for (const auto& pin : _pins) _startPinsPositions.push_back(pin ? pin->localPosition() : engine::Vector3(0));
    int angle = DrawStartAngle(_startLockInfos);
    if (angle < 0) {
        engine::Log::Error("SimpleLockController: the pin zones of '" + gameObject()->GetName() +
                           "' leave no free start angle; the pick starts at 0");
        angle = 0;
    }
    RotateLock(static_cast<float>(angle));
}

float SimpleLockController::CurrentAngle() const {
    const engine::Transform* pick = _pick.Get();
    if (!pick) return 0;
    float z = pick->localEulerAngles().z;
    if (z < 0) z += 360.0f;
    // Not an else branch: a tiny negative angle plus 360 can round to exactly 360 in float, and
    // this turns it into 0.
    if (z >= 360.0f) z -= 360.0f;
    return z;
}

// Takes a turn in degrees relative to the present rotation, while listeners receive the resulting
// absolute angle.
void SimpleLockController::RotateLock(float angle) {
    if (engine::Transform* pick = _pick.Get())
        pick->SetLocalRotation(pick->localRotation() * engine::math::AngleAxis(angle, engine::math::Forward()));
    ChangeAngleEvent.Invoke(CurrentAngle());
}

void SimpleLockController::PlacePin(int index, float factor) {
    if (index < 0 || static_cast<size_t>(index) >= _pins.size() || static_cast<size_t>(index) >= _startPinsPositions.size())
        return;
    engine::Transform* pin = _pins[static_cast<size_t>(index)].Get();
    if (!pin) return;
    // Measured from the rest position, so calling it each frame does not add up. A factor of 0 is
    // at rest and 1 is the full distance.
    pin->SetLocalPosition(_startPinsPositions[static_cast<size_t>(index)] + pin->up() * (_distanceMovePin * factor));
}

void SimpleLockController::OpenPin(int index) {
    if (index < 0 || static_cast<size_t>(index) >= LockInfos.size() || static_cast<size_t>(index) >= _startLockInfos.size())
        return;
    const float total = _startLockInfos[static_cast<size_t>(index)].OpenTime;
    const float left = LockInfos[static_cast<size_t>(index)].OpenTime;
    // An opened pin jumps to about 1.5 times the travel of a filling one: 0.02 s left of 2 s gives
    // 0.99 * 1.5 = 1.485. TryOpenLock skips open pins, so it stays there.
    PlacePin(index, total > 0 ? (1.0f - left / total) * 1.5f : 1.5f);
    if (_soundSettings && _soundSettings->OpenedPinSound()) SfxAudioSystem::Instance()->Play(_soundSettings->OpenedPinSound());
}

void SimpleLockController::TryOpenLock() {
    size_t open = 0;
    for (size_t i = 0; i < LockInfos.size(); ++i) {
        if (LockInfos[i].IsOpen) {
            ++open;
            continue;
        }
        const float total = i < _startLockInfos.size() ? _startLockInfos[i].OpenTime : 0.0f;
        // A closed pin follows its timer both ways: 0.5 s left of 2 s lifts it to 0.75 of the
        // distance, and draining lowers it again.
        PlacePin(static_cast<int>(i), total > 0 ? 1.0f - LockInfos[i].OpenTime / total : 0.0f);
    }
    if (open == LockInfos.size()) EndGame(true, false);
}

// Measures the signed angle between the pointer's direction from the pick on screen and a fixed
// reference. The pick's position goes through the lock camera to viewport space, then to pixels by
// the GUI camera or, without one, by the screen size.
void SimpleLockController::InvokeDragging() {
    engine::Transform* pick = _pick.Get();
    engine::Camera* main = LockCamera::Main();
    if (!pick || !main) return;
    const engine::Vector3 viewport = main->WorldToViewportPoint(pick->position());
    engine::Camera* ui = ScreensManager::HasInstance() ? ScreensManager::Instance()->GuiCamera() : nullptr;
    const engine::Vector3 screen =
        ui ? ui->ViewportToScreenPoint(viewport)
           : engine::Vector3(viewport.x * engine::Screen::width(), viewport.y * engine::Screen::height(), 0);
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3 from(pointer.x - screen.x, pointer.y - screen.y, 0);
    const engine::Vector3 forward = engine::math::SafeNormalize(pick->forward());
    // The pick turns about its own forward axis, so this direction does not change as it turns and
    // can serve as the reference.
    const engine::Vector3 to(forward.x, forward.z, 0);
    _angleToMain = engine::math::SignedAngle(from, to, engine::Vector3(0, 0, 1));
}

void SimpleLockController::InputReaderOnOnPointerDownEvent(engine::Vector2) {
    _isDragging = true;
    InvokeDragging();
    // Taking the present angle as the offset makes the first drag step start from zero, so the
    // pick does not jump to the finger.
    _offsetRotation = _angleToMain;
}

void SimpleLockController::InputReaderOnOnPointerUpEvent() { _isDragging = false; }

void SimpleLockController::LockUpdate() {
    BaseLockController::LockUpdate();
    // Checked after the base update, which may have changed the timer. While it is inactive,
    // neither dragging nor opening goes on.
    if (!IsTimerActive()) return;
    if (_isDragging) {
        InvokeDragging();
        // The finger crossing the reference direction jumps the raw difference by a full turn.
        RotateLock(WrapAngle(_angleToMain - _offsetRotation) * _sensitivity);
        // Each frame applies just the change since the last one. Going from 179 to -179 gives a
        // raw -358, which the wrap turns into a step of 2.
        _offsetRotation = _angleToMain;
    }
    // Runs without a drag too, since pins go on filling or draining while the pick rests.
    TryOpenLock();
}

void SimpleLockController::OnEnable() { Subscribe(); }
void SimpleLockController::OnDisable() { Unsubscribe(); }

void SimpleLockController::StopLock() {
    // Once input is disconnected no pointer-up will arrive to end a drag in progress.
    _isDragging = false;
    Unsubscribe();
}

void SimpleLockController::Subscribe() {
    // The flag keeps the input from being connected twice, and an ended lock that is enabled again
    // stays disconnected.
    if (_isSubscribed || IsEnded()) return;
    _isSubscribed = true;
    LockInput::Connect(_inputReader.Get(), this);
}

void SimpleLockController::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    LockInput::Disconnect(_inputReader.Get(), this);
}

const engine::TypeRegistration SimpleLockController::reflection =
    engine::TypeBuilder<SimpleLockController, BaseLockController>()
        .Field("_pick", &SimpleLockController::_pick)
        .Field("_sensitivity", &SimpleLockController::_sensitivity)
        .Field("_pins", &SimpleLockController::_pins)
        .Field("_distanceMovePin", &SimpleLockController::_distanceMovePin)
        .Field("_inputReader", &SimpleLockController::_inputReader);

} // namespace qv
