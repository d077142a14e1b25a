/*
 * Runs the wire board of the electro lock: it gives sockets and plugs their kinds and looks, moves
 * the pressed plug with the pointer and decides when the board is solved. A press picks the plug
 * by a ray from the lock camera, and LockUpdate moves it each time it runs until release. Socket
 * changes arrive separately through ConnectedChange, which recounts the wires and ends the game
 * once all are connected. Subscribe and Unsubscribe pair up through _isSubscribed, so enabling,
 * disabling and stopping may come in different orders.
 */
#include "gameplay/locks/electro/ElectroLockController.h"

#include "gameplay/locks/LockCamera.h"
#include "gameplay/locks/electro/Connector.h"
#include "gameplay/locks/electro/InputConnector.h"
#include "gameplay/locks/screens/LockScreenBase.h"
#include "gameplay/locks/LockInput.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/text/Text.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void ElectroLockController::SetSettings(std::shared_ptr<BaseLockSettings> settings) {
    BaseLockController::SetSettings(settings);
    auto electro = std::dynamic_pointer_cast<ElectroLockSettings>(settings);
    // Settings of another lock kind still reach the base class but leave the sockets and plugs
    // untouched.
    if (!electro) return;
    if (electro->ConnectorTypes.size() < _inputConnectors.size())
        engine::Log::Error("ElectroLockController: " + std::to_string(electro->ConnectorTypes.size()) +
                           " connector types for " + std::to_string(_inputConnectors.size()) +
                           " sockets on '" + gameObject()->GetName() + "'; the sockets without one keep their own");
    // Stops at the shorter list: with four types for six sockets, sockets 4 and 5 keep both their
    // kind and their materials.
    for (size_t i = 0; i < _inputConnectors.size() && i < electro->ConnectorTypes.size(); ++i) {
        InputConnector* socket = _inputConnectors[i].Get();
        if (!socket) continue;
        socket->SetType(electro->ConnectorTypes[i]);
        // The search does not stop at a match, so the last of several looks for the same kind
        // wins.
        for (const ElectroLockSettingsInfo& look : electro->Settings) {
            if (look.Type != socket->Type()) continue;
            socket->SetConectedMaterial(look.ConnectedMaterial);
            socket->SetDisconnectedMaterial(look.DisconnectedMaterial);
        }
    }
    // Plugs keep their own kind and take only the disconnected look for it. SetMaterial just
    // stores the material; Initialization then puts it on the mesh, so it has to come second.
    for (const auto& ref : _connectors) {
        Connector* plug = ref.Get();
        if (!plug) continue;
        for (const ElectroLockSettingsInfo& look : electro->Settings)
            if (look.Type == plug->Type()) plug->SetMaterial(look.DisconnectedMaterial);
        plug->Initialization();
    }
}

void ElectroLockController::ShowLockScreen() {
    // Falls back to the base class's way of showing the lock when the electro screen could not be
    // shown.
    if (!ScreensManager::Instance()->ShowScreen<ElectroLockScreen>(nullptr, ContinueWhenScreenShown()))
        BaseLockController::ShowLockScreen();
}

void ElectroLockController::OnEnable() {
    Subscribe();
    if (engine::Text* text = _stateText.Get()) text->SetText(_closeText);
}

void ElectroLockController::OnDisable() { Unsubscribe(); }

void ElectroLockController::Subscribe() {
    // A second call would register the handlers twice, and a lock that has ended takes no more
    // input even if its object is enabled again.
    if (_isSubscribed || IsEnded()) return;
    _isSubscribed = true;
    LockInput::Connect(_inputReader.Get(), this);
    for (const auto& socket : _inputConnectors)
        if (socket) socket->InputConnectorChange.Subscribe(this, &ElectroLockController::ConnectedChange);
}

void ElectroLockController::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    LockInput::Disconnect(_inputReader.Get(), this);
    // An equal action, built from the same receiver and method, identifies the handler to remove.
    for (const auto& socket : _inputConnectors)
        if (socket) socket->InputConnectorChange.Unsubscribe(engine::Action<>(this, &ElectroLockController::ConnectedChange));
}

// Drops the held plug as well as the handlers, since the release event can no longer arrive to do
// it. A later OnDisable finds _isSubscribed cleared and does nothing.
void ElectroLockController::StopLock() {
    _isDragging = false;
    _currentPoint = nullptr;
    Unsubscribe();
}

void ElectroLockController::InputReaderOnOnPointerDownEvent(engine::Vector2) {
    // Set even when the press hits no plug; DragPlug also needs _currentPoint, so such a press
    // moves nothing.
    _isDragging = true;
    engine::Camera* camera = LockCamera::Main();
    if (!camera) return;
    // The event's own position is not used: start and later steps both read the input's mouse
    // position, so their differences are in the same units.
    const engine::Vector3 pointer = engine::Input::mousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit) || !hit.collider) return;
    Connector* plug = hit.collider->GetComponent<Connector>();
    // Sockets derive from Connector, so the lookup can return one; they must stay fixed on the
    // board.
    if (!plug || dynamic_cast<InputConnector*>(plug)) return;
    _currentPoint = plug->transform();
    // Makes the first drag step start from the press point; otherwise the plug would jump by the
    // distance from where the previous drag ended.
    _oldMousePosition = pointer;
}

void ElectroLockController::InputReaderOnOnPointerUpEvent() {
    _currentPoint = nullptr;
    _isDragging = false;
}

void ElectroLockController::LockUpdate() {
    BaseLockController::LockUpdate();
    DragPlug();
}

// Applies the pointer's movement since the last call to the plug's local position, then takes the
// whole step back if it leaves the limitation area. Without an area the plug moves freely.
void ElectroLockController::DragPlug() {
    engine::Transform* plug = _currentPoint.Get();
    if (!_isDragging || !plug) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3 d = pointer - _oldMousePosition;
    _oldMousePosition = pointer;
    const float width = static_cast<float>(engine::Screen::width());
    if (width <= 0) return;
    // Both axes are divided by the width, so a pixel counts the same in each direction, and x is
    // mirrored. On a 1000 pixel wide screen with sensitivity 0.1, dragging 100 pixels right gives
    // -0.01 in local x.
    const engine::Vector3 move = engine::Vector3(-d.x / width, d.y / width, d.z / width) * _sensitivity;
    plug->SetLocalPosition(plug->localPosition() + move);
    engine::Collider* area = _limitationArea.Get();
    if (!area) return;
    const engine::Bounds bounds = area->bounds();
    engine::Vector3 probe = plug->position();
    // Depth is taken from the area's centre so that only x and y can put the plug outside.
    probe.z = bounds.center.z;
    if (!bounds.Contains(probe)) plug->SetLocalPosition(plug->localPosition() - move);
}

void ElectroLockController::ConnectedChange() {
    // Plugs resting in sockets keep reporting, so changes can still come after the end and must
    // not end the game again.
    if (IsEnded()) return;
    size_t connected = 0;
    for (const LockElement& wire : _lockElements) {
        const Connector* first = wire.Connector1.Get();
        const Connector* second = wire.Connector2.Get();
        // A wire with a missing plug never counts as connected and so keeps the lock closed.
        const bool isConnected = first && second && first->CorrectlyConnected && second->CorrectlyConnected;
        if (isConnected) ++connected;
        if (engine::MeshRenderer* lamp = wire.Indicator.Get())
            if (auto material = lamp->material()) material->SetColor(isConnected ? _openColor : _closeColor);
    }
    // Each change recounts from zero, so pulling a plug out takes its wire off the count. With
    // three wires, two complete ones only light their lamps.
    if (connected != _lockElements.size()) return;
    if (engine::Text* text = _stateText.Get()) text->SetText(_openText);
    EndGame(true, false);
}

// Registers the parts of one wire, the element type of the _lockElements list registered below.
QV_REFLECT_RECORD(LockElement)
    .Field("Indicator", &LockElement::Indicator)
    .Field("Connector1", &LockElement::Connector1)
    .Field("Connector2", &LockElement::Connector2);

const engine::TypeRegistration ElectroLockController::reflection =
    engine::TypeBuilder<ElectroLockController, BaseLockController>()
        .Field("_sensitivity", &ElectroLockController::_sensitivity)
        .Field("_lockElements", &ElectroLockController::_lockElements)
        .Field("_inputConnectors", &ElectroLockController::_inputConnectors)
        .Field("_connectors", &ElectroLockController::_connectors)
        .Field("_openColor", &ElectroLockController::_openColor)
        .Field("_closeColor", &ElectroLockController::_closeColor)
        .Field("_stateText", &ElectroLockController::_stateText)
        .Field("_openText", &ElectroLockController::_openText)
        .Field("_closeText", &ElectroLockController::_closeText)
        .Field("_limitationArea", &ElectroLockController::_limitationArea)
        .Field("_inputReader", &ElectroLockController::_inputReader);

} // namespace qv
