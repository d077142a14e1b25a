#pragma once
// A socket of the electro lock board. A plug entering its volume while it is empty snaps to
// its connection point and is held; the connection is correct when the kinds match. Only the
// held plug leaving the volume frees it again; other plugs are ignored while it is held.

#include <memory>

#include "gameplay/locks/electro/Connector.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
class Transform;
}

namespace qv {

class EffectSpawner;

class InputConnector : public Connector {
public:
    // Raised whenever the socket's connection may have changed.
    engine::Event<> InputConnectorChange;

    const std::shared_ptr<engine::Material>& DisconnectedMaterial() const { return _disconnectedMaterial; }
    void SetDisconnectedMaterial(std::shared_ptr<engine::Material> material) { _disconnectedMaterial = std::move(material); }
    const std::shared_ptr<engine::Material>& ConectedMaterial() const { return _conectedMaterial; }
    void SetConectedMaterial(std::shared_ptr<engine::Material> material) { _conectedMaterial = std::move(material); }
    // The plug in the socket, or none.
    Connector* CurrentConnector() const { return _currentConnector.Get(); }

    void PlayEffect();
    void ConnectorChange() { InputConnectorChange.Invoke(); }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider*) override {}
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;

    // Editor data.
    engine::Ref<engine::Transform> _connectedPoint;
    float _moveTime = 0.5f;
    engine::Ref<EffectSpawner> _electricalEffect;

private:
    static const engine::TypeRegistration reflection;
    void PaintMesh(const std::shared_ptr<engine::Material>& material);
    void KillSnap();

    engine::Ref<Connector> _currentConnector;
    std::shared_ptr<engine::Material> _disconnectedMaterial;
    std::shared_ptr<engine::Material> _conectedMaterial;
};

} // namespace qv
