/*
 * Trigger callbacks move the socket between empty and holding one plug. An accepted enter records
 * the plug, and an exit by that same plug clears it. Both paths write CorrectlyConnected on the
 * plug and the socket together, then repaint the mesh, spawn the effect and raise the change event
 * last, so its listeners read settled state.
 */
#include "gameplay/locks/electro/InputConnector.h"

#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace qv {

void InputConnector::PlayEffect() {
    if (EffectSpawner* effect = _electricalEffect.Get()) effect->Spawn();
}

void InputConnector::PaintMesh(const std::shared_ptr<engine::Material>& material) {
    if (engine::MeshRenderer* mesh = MeshRenderer()) mesh->SetMaterial(material);
}

void InputConnector::OnTriggerEnter(engine::Collider* other) {
    if (_currentConnector || !other) return;
    Connector* plug = other->GetComponent<Connector>();
    // Sockets are no plugs: two neighbouring sockets never capture each other.
    if (!plug || dynamic_cast<InputConnector*>(plug)) return;
    // Without a connection point the plug isn't moved, but it is still recorded below as the held
    // one.
    if (engine::Transform* point = _connectedPoint.Get()) {
        engine::TweenMove(plug->transform(), point->position(), _moveTime);
        engine::TweenRotate(plug->transform(), point->eulerAngles(), _moveTime);
    }
    _currentConnector = plug;
    const bool match = Type() == plug->Type();
    CorrectlyConnected = match;
    plug->CorrectlyConnected = match;
    PaintMesh(match ? _conectedMaterial : _disconnectedMaterial);
    PlayEffect();
    ConnectorChange();
}

void InputConnector::OnTriggerExit(engine::Collider* other) {
    Connector* plug = other ? other->GetComponent<Connector>() : nullptr;
    // The plug is non-null at the comparison, so an empty socket, which yields null, also ends
    // here.
    if (!plug || plug != _currentConnector.Get()) return;
    plug->CorrectlyConnected = false;
    CorrectlyConnected = false;
    // Cleared before ConnectorChange so that a listener asking for CurrentConnector finds the
    // socket empty.
    _currentConnector = nullptr;
    PaintMesh(_disconnectedMaterial);
    PlayEffect();
    ConnectorChange();
}

void InputConnector::KillSnap() {
    // Only the tweens are stopped; _currentConnector stays set, so disabling the socket doesn't
    // free the plug.
    if (Connector* plug = _currentConnector.Get()) engine::Tweens::Kill(plug->transform());
}

void InputConnector::OnDisable() { KillSnap(); }

const engine::TypeRegistration InputConnector::reflection =
    engine::TypeBuilder<InputConnector, Connector>()
        .Field("_connectedPoint", &InputConnector::_connectedPoint)
        .Field("_moveTime", &InputConnector::_moveTime)
        .Field("_electricalEffect", &InputConnector::_electricalEffect);

} // namespace qv
