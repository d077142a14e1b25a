/*
 * Joystick controllers turn a reader's press, drag and release events into a direction and length
 * for the drawn element. Show starts the reader and subscribes; each event then enters through a
 * fixed private handler that calls a virtual one, where the variants differ. The pressed flag
 * decides visibility through CanShow and, in the floating variants, whether a drag is drawn. Hide
 * ends the drag while still subscribed, so the stick is centred before the reader stops.
 */
#include "gameplay/input/CommonInputUiController.h"

#include "gameplay/input/CommonInputReader.h"
#include "gameplay/input/CommonInputUiElement.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

ScreensManager* Screens() { return ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr; }

// The UI camera, or none for an overlay canvas (whose world is the screen).
const engine::ICanvasCamera* UiCamera() {
    ScreensManager* screens = Screens();
    if (!screens) return nullptr;
    engine::Canvas* canvas = screens->MainCanvas();
    // With no camera given, the conversions below treat screen and world coordinates as the same.
    if (canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return screens->GuiCamera();
}

} // namespace

void CommonInputUiControllerBase::Create() {
    CommonInputUiElementBase* element = _inputUiElement.Get();
    if (!element) return;
    // Taken once here, so the offset measured from this centre does not follow an element that
    // moves later.
    _controllerPosition = engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), element->transform()->position());
}

void CommonInputUiControllerBase::Show() {
    CommonInputReader* reader = _inputReader.Get();
    if (reader) {
        // Dropping earlier subscriptions first keeps a second Show without a Hide from handling
        // each event twice.
        Unsubscribe();
        reader->Initialize();
        reader->OnDrag.Subscribe(this, &CommonInputUiControllerBase::OnDrag);
        reader->OnPointerUpEvent.Subscribe(this, &CommonInputUiControllerBase::OnUp);
        reader->OnPointerDownEvent.Subscribe(this, &CommonInputUiControllerBase::OnDown);
        // Remembered apart from _inputReader, so Unsubscribe reaches the reader that was really
        // subscribed even if the field is changed meanwhile.
        _subscribedReader = reader;
    }
    SetIsInputPressed(false);
}

void CommonInputUiControllerBase::Hide() {
    if (CommonInputReader* reader = _inputReader.Get()) {
        // The cut-short drag still reaches this joystick's release handler.
        reader->OnPointerUp();
        // The release above has already cleared the pointer, so Dispose saves a state without one
        // and the next Show does not resume this drag.
        reader->Dispose();
    }
    Unsubscribe();
}

void CommonInputUiControllerBase::OnDestroy() { Unsubscribe(); }

void CommonInputUiControllerBase::Unsubscribe() {
    CommonInputReader* reader = _subscribedReader.Get();
    // Cleared at once, so a repeated call, such as OnDestroy after Hide, does nothing.
    _subscribedReader = nullptr;
    if (!reader) return;
    reader->OnDrag.Unsubscribe(this, &CommonInputUiControllerBase::OnDrag);
    reader->OnPointerUpEvent.Unsubscribe(this, &CommonInputUiControllerBase::OnUp);
    reader->OnPointerDownEvent.Unsubscribe(this, &CommonInputUiControllerBase::OnDown);
}

void CommonInputUiControllerBase::SetIsInputPressed(bool value) {
    // The flag is stored before CanShow is asked, because the floating override reads it: with
    // _shouldHide set, true shows the element and false hides it.
    _isInputPressed = value;
    if (CommonInputUiElementBase* element = _inputUiElement.Get()) element->SetActive(CanShow());
}

void CommonInputUiControllerBase::SetElementDirection(engine::Vector2 direction, float magnitude) const {
    if (CommonInputUiElementBase* element = _inputUiElement.Get()) element->SetDirection(direction, magnitude);
}

void CommonInputUiControllerBase::ReaderOnOnPointerDownEvent(engine::Vector2) { SetIsInputPressed(true); }

void CommonInputUiControllerBase::ReaderOnOnPointerUpEvent() {
    SetIsInputPressed(false);
    SetElementDirection({0, 0}, 0);
}

// ---- fixed ----

void CommonInputUiControllerFixed::Show() {
    CommonInputUiControllerBase::Show();
    // The base Show resets only the pressed state, so the stick is centred separately.
    SetElementDirection({0, 0}, 0);
}

void CommonInputUiControllerFixed::ReaderOnOnPointerDownEvent(engine::Vector2) {
    SetIsInputPressed(true);
    // A press alone leaves the stick centred, even off the middle of the joystick; the first drag
    // record moves it.
    _currentDirection = {0, 0};
    RefreshDirection();
}

void CommonInputUiControllerFixed::InputReaderBaseOnOnDrag(NewInputInfo info) {
    // With the centre at (200, 200), a press at (230, 200) and the finger now at (260, 240),
    // OffsetFromThis gives (60, 40) and InputOffset gives (30, 40), of length 50. None keeps the
    // zero set on press, so the stick stays centred.
    switch (_directionType) {
    case DirectionCalculateType::OffsetFromThis: _currentDirection = info.MousePosition - _controllerPosition; break;
    case DirectionCalculateType::InputOffset: _currentDirection = info.FullOffset; break;
    case DirectionCalculateType::None: break;
    }
    RefreshDirection();
}

void CommonInputUiControllerFixed::RefreshDirection() {
    SetElementDirection(NewInputInfo::Unit(_currentDirection), glm::length(_currentDirection));
}

// ---- floating ----

void CommonInputUiControllerFloating::ReaderOnOnPointerDownEvent(engine::Vector2 position) {
    // Runs before the element is placed, so the floating-fixed override, which moves the element
    // only on false, does not disturb the new position.
    SetIsInputPressed(true);
    CommonInputUiElementBase* element = _inputUiElement.Get();
    ScreensManager* screens = Screens();
    engine::RectTransform* canvasRect = screens ? screens->MainCanvasRect() : nullptr;
    if (element) {
        // The screen point itself serves as the world position when there is no canvas rectangle
        // or the conversion fails.
        engine::Vector3 world{position.x, position.y, 0};
        engine::Vector2 local{0};
        if (canvasRect &&
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, position, UiCamera(), local)) {
            // Going through the canvas's local space puts the point on the canvas plane, whatever
            // its scale or camera.
            world = canvasRect->TransformPoint(engine::Vector3(local, 0));
            world.z = 0;
        }
        element->transform()->SetPosition(world);
    }
    SetElementDirection({0, 0}, 0);
}

void CommonInputUiControllerFloating::InputReaderBaseOnOnDrag(NewInputInfo info) {
    _inputDirection = info.Direction;
    _inputMagnitude = info.Magnitude;
    // Goes through the pressed check, so the values are stored but not drawn when the joystick is
    // not pressed. The offset runs from the press point, which is also where the element was
    // placed.
    TryRefreshDirection();
}

void CommonInputUiControllerFloating::RefreshDirection() { SetElementDirection(_inputDirection, _inputMagnitude); }

void CommonInputUiControllerFloatingFixed::Create() {
    CommonInputUiControllerFloating::Create();
    // The anchored position is kept, not the world one, so the way back is relative to the
    // element's anchors. An element without a RectTransform is never moved back.
    if (CommonInputUiElementBase* element = _inputUiElement.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(element->transform())) _startPosition = rect->anchoredPosition();
}

void CommonInputUiControllerFloatingFixed::SetIsInputPressed(bool value) {
    CommonInputUiControllerFloating::SetIsInputPressed(value);
    // Show also passes false through here, so the element returns to its place on each showing as
    // well as on release. Create must have run first, or that place is still (0, 0).
    if (value) return;
    if (CommonInputUiElementBase* element = _inputUiElement.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(element->transform())) rect->SetAnchoredPosition(_startPosition);
}

// The subscribed reader and the pressed flag are runtime state and are not registered.
const engine::TypeRegistration CommonInputUiControllerBase::reflection =
    engine::TypeBuilder<CommonInputUiControllerBase, engine::Behaviour>()
        .Field("_inputUiElement", &CommonInputUiControllerBase::_inputUiElement)
        .Field("_inputReader", &CommonInputUiControllerBase::_inputReader);

QV_REFLECT_ENUM(CommonInputUiControllerFixed::DirectionCalculateType)
    .Value("None", CommonInputUiControllerFixed::DirectionCalculateType::None)
    .Value("InputOffset", CommonInputUiControllerFixed::DirectionCalculateType::InputOffset)
    .Value("OffsetFromThis", CommonInputUiControllerFixed::DirectionCalculateType::OffsetFromThis);

const engine::TypeRegistration CommonInputUiControllerFixed::reflection =
    engine::TypeBuilder<CommonInputUiControllerFixed, CommonInputUiControllerBase>().Field(
        "_directionType", &CommonInputUiControllerFixed::_directionType);

const engine::TypeRegistration CommonInputUiControllerFloating::reflection =
    engine::TypeBuilder<CommonInputUiControllerFloating, CommonInputUiControllerBase>().Field(
        "_shouldHide", &CommonInputUiControllerFloating::_shouldHide);

// Adds no fields of its own; the start position is read from the element in Create.
const engine::TypeRegistration CommonInputUiControllerFloatingFixed::reflection =
    engine::TypeBuilder<CommonInputUiControllerFloatingFixed, CommonInputUiControllerFloating>();

} // namespace qv
