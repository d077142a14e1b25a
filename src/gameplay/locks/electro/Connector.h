#pragma once
// A plug of the electro lock board (InputConnector, the socket, derives from it). Its kind
// decides whether the socket it sits in makes a correct connection.

#include <memory>

#include "gameplay/locks/LockSettings.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Material;
class MeshRenderer;
struct TypeRegistration;
} // namespace engine

namespace qv {

class InputConnector;

class Connector : public engine::Behaviour {
public:
    ConnectorType Type() const { return _type; }
    void SetType(ConnectorType type) { _type = type; }
    const std::shared_ptr<engine::Material>& Material() const { return _material; }
    void SetMaterial(std::shared_ptr<engine::Material> material) { _material = std::move(material); }
    engine::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }

    bool CorrectlyConnected = false;

    // Paints every material slot of the mesh with the connector's material.
    void Initialization();

    // A plug staying in or leaving a socket's volume.
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Editor data.
    ConnectorType _type = ConnectorType::None;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::shared_ptr<engine::Material> _material;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
