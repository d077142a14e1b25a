#pragma once
// A switch-off pad: a player-team press switches its kill zone off (a cycling trap comes back
// on after its delay) and turns the wires to the inactive material.

#include <memory>
#include <vector>

#include "gameplay/triggers/TriggerBase.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
} // namespace engine

namespace qv {

class DamageTrigger;

class DeactivateObstacle : public TriggerBase {
public:
    void PlayerTeamTrigger(CharacterBase* character) override;

    // Editor data.
    engine::Ref<DamageTrigger> _obstacle;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::MeshRenderer>> _wires;
    std::shared_ptr<engine::Material> _active;
    std::shared_ptr<engine::Material> _inactive;

protected:
    void OnStart() override;

private:
    static const engine::TypeRegistration reflection;
    void PaintWires(const std::shared_ptr<engine::Material>& material);
};

} // namespace qv
