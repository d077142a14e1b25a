/*
 * Turns touch or keyboard state into steering axes. For touch, the reader's pointer-down event
 * starts a drag, Update recomputes the axes from the finger's offset to an anchor and the control
 * point's heading, and pointer-up or disabling resets them. The keyboard handler keeps no state
 * and reads the engine's input on each call. Both derive their directions from the virtual axis
 * getters, so a subclass that overrides those getters changes the directions too.
 */
#include "gameplay/steering/MobileInputHandler.h"

#include <algorithm>
#include <cmath>

#include "gameplay/crowd/CrowdController.h"
#include "gameplay/input/CommonInputReader.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Screen.h"

namespace qv {

namespace {

// Signed angle in degrees from d to h on the screen plane; positive when h lies clockwise of d
// (a drag to the right of the heading).
float SignedScreenAngle(engine::Vector3 d, engine::Vector3 h) {
    const double dd = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
    const double hh = static_cast<double>(h.x) * h.x + static_cast<double>(h.y) * h.y;
    const double denominator = std::sqrt(dd * hh);
    // A finger still on its anchor or a missing heading gives a zero vector, which has no angle; 0
    // then reads as no horizontal direction.
    if (denominator < 1e-15) return 0;
    const double dot = static_cast<double>(d.x) * h.x + static_cast<double>(d.y) * h.y;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    const double cosine = std::clamp(dot / denominator, -1.0, 1.0);
    const float angle = static_cast<float>(std::acos(cosine) * 57.29578);
    // The cross product gives the side. Heading up (0, 1) with a stroke to the right (1, 0) gives
    // cross 1 and +90, which reads as Right; a stroke to the left gives -90.
    const double cross = static_cast<double>(d.x) * h.y - static_cast<double>(d.y) * h.x;
    return cross < 0 ? -angle : angle;
}

// Where the finger that steers is: the one the drag reader tracks, so a second finger (or a
// thumb resting on the HUD) does not move the platform pointer under the steering.
engine::Vector3 FingerPosition(const CommonInputReader* reader) {
    if (!reader) return engine::Input::mousePosition();
    const engine::Vector2 finger = reader->PointerPosition();
    return {finger.x, finger.y, 0};
}

} // namespace

DirectionInfo MobileInputHandler::CurrentDirection() const {
    return InputUtils::GetDirection(HorizontalAxis(), VerticalAxis());
}

bool MobileInputHandler::IsControlXInputActive() const { return CurrentDirection().HorizontalDirection != Direction::None; }
bool MobileInputHandler::IsControlYInputActive() const { return CurrentDirection().VerticalDirection != Direction::None; }

// The state is reset before the event, so listeners already see the drag as over. The event is
// raised even when no drag was running, as can happen on disabling.
void MobileInputHandler::StopDragging() {
    _isDragging = false;
    _currentDirection = {0, 0};
    OnDraggingEnd.Invoke();
}

void MobileInputHandler::OnEnable() {
    // The threshold is in pixels and is fixed at enabling: a coefficient of 0.2 on a screen 1000
    // wide gives 200.
    _minMagnitude = _minMagnitudeCoefficient * static_cast<float>(engine::Screen::width());
    if (!IsAutoControl()) return;
    _currentDirection = {0, 0};
    if (CommonInputReader* reader = _inputReader.Get()) {
        reader->Initialize();
        reader->OnPointerDownEvent.Subscribe(this, &MobileInputHandler::OnPointerDown);
        reader->OnPointerUpEvent.Subscribe(this, &MobileInputHandler::OnPointerUp);
        // Set only when a reader was there to subscribe to, so OnDisable undoes just what was done
        // here.
        _listening = true;
    }
}

void MobileInputHandler::OnDisable() {
    if (IsAutoControl() && _listening) {
        _listening = false;
        if (CommonInputReader* reader = _inputReader.Get()) {
            reader->OnPointerDownEvent.Unsubscribe(this, &MobileInputHandler::OnPointerDown);
            reader->OnPointerUpEvent.Unsubscribe(this, &MobileInputHandler::OnPointerUp);
            reader->Dispose();
        }
    }
    StopDragging();
}

void MobileInputHandler::OnPointerDown(engine::Vector2) {
    _isDragging = true;
    // The stroke starts at the finger itself, so until the finger moves the angle is 0 and the
    // crowd is steered straight on.
    _previousMousePosition = FingerPosition(_inputReader.Get());
}

void MobileInputHandler::OnPointerUp() { StopDragging(); }

void MobileInputHandler::Update() {
    if (!_isDragging || !IsAutoControl()) return;
    CommonInputReader* reader = _inputReader.Get();
    const engine::Vector3 m = FingerPosition(reader);
    const engine::Vector3 a = _previousMousePosition;
    // Stays zero without a control point or with a forward vector too short to normalize; the
    // angle is then 0.
    engine::Vector3 f{0};
    if (engine::Transform* control = _controlPoint.Get()) {
        const engine::Vector3 forward = control->forward();
        const float length = glm::length(forward);
        if (length > 0.00001f) f = forward / length;
    }
    // Ground x and z become screen x and y, so a heading along world +z points straight up the
    // screen.
    const engine::Vector3 h{f.x, f.z, 0};
    const engine::Vector3 d{m.x - a.x, m.y - a.y, 0};
    _currentDirection.x = SignedScreenAngle(d, h);
    _currentDirection.y = 1;
    // The anchor moves only after the angle is taken, so this frame still measures the whole
    // stroke. With a threshold of 200, an offset of 150 keeps the anchor and one of 250 moves it.
    if (glm::length(m - a) > _minMagnitude) _previousMousePosition = FingerPosition(reader);
}

// ---- keyboard ----

DirectionInfo PcInputHandler::CurrentDirection() const { return InputUtils::GetDirection(HorizontalAxis(), VerticalAxis()); }
float PcInputHandler::HorizontalAxis() const { return engine::Input::GetAxisRaw("Horizontal"); }
float PcInputHandler::VerticalAxis() const { return engine::Input::GetAxisRaw("Vertical"); }
bool PcInputHandler::IsControlXInputActive() const { return CurrentDirection().HorizontalDirection != Direction::None; }
bool PcInputHandler::IsControlYInputActive() const { return CurrentDirection().VerticalDirection != Direction::None; }

void PcInputHandler::FixedUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) OnJumpEvent.Invoke();
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) OnFireEvent.Invoke();
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) OnThrowObstacleEvent.Invoke();
}

QV_REFLECT_TYPE(BaseInputBehaviour, engine::Behaviour);

const engine::TypeRegistration MobileInputHandler::reflection =
    engine::TypeBuilder<MobileInputHandler, BaseInputBehaviour>()
        .Field("_controlPoint", &MobileInputHandler::_controlPoint)
        .Field("_crowdController", &MobileInputHandler::_crowdController)
        .Field("_minMagnitudeCoefficient", &MobileInputHandler::_minMagnitudeCoefficient)
        .Field("_inputReader", &MobileInputHandler::_inputReader);

QV_REFLECT_TYPE(CustomInputHandler, MobileInputHandler);
QV_REFLECT_TYPE(PcInputHandler, BaseInputBehaviour);

} // namespace qv
