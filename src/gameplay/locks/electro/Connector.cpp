/*
 * Paints a plug and keeps its CorrectlyConnected flag in step with the socket that holds it. The
 * physics callbacks find the socket on the touched collider, update the flag, then call the
 * socket's ConnectorChange.
 */
#include "gameplay/locks/electro/Connector.h"

#include "gameplay/locks/electro/InputConnector.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace qv {

void Connector::Initialization() {
    engine::MeshRenderer* mesh = _meshRenderer.Get();
    if (!mesh) return;
    // A mesh with three slots gets three references to the same material; one with no slots still
    // gets one.
    std::vector<std::shared_ptr<engine::Material>> slots(std::max<size_t>(1, mesh->sharedMaterials.size()), _material);
    mesh->SetMaterials(std::move(slots));
}

void Connector::OnTriggerStay(engine::Collider* other) {
    InputConnector* socket = other ? other->GetComponent<InputConnector>() : nullptr;
    if (!socket) return;
    // Only the socket holding this plug connects it; hovering over another socket does not.
    if (socket->CurrentConnector() == this) CorrectlyConnected = socket->Type() == _type;
    // Called after the flag is written, so whatever reads it in response sees the new value.
    socket->ConnectorChange();
}

void Connector::OnTriggerExit(engine::Collider* other) {
    InputConnector* socket = other ? other->GetComponent<InputConnector>() : nullptr;
    if (!socket) return;
    // Brushing past a socket that holds another plug must not clear a connection made elsewhere.
    if (socket->CurrentConnector() == this) CorrectlyConnected = false;
    socket->ConnectorChange();
}

const engine::TypeRegistration Connector::reflection =
    engine::TypeBuilder<Connector, engine::Behaviour>()
        .Field("_type", &Connector::_type)
        .Field("_meshRenderer", &Connector::_meshRenderer)
        .Field("_material", &Connector::_material);

} // namespace qv
