/*
 * Turns a player-team contact into a switch-off for one linked trap, with the pad's animation and
 * the wires' colour as feedback. The wires get the active material at start and the inactive one
 * on a press.
 */
#include "gameplay/hazards/DeactivateObstacle.h"

#include "gameplay/hazards/DamageTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace qv {

void DeactivateObstacle::OnStart() {
    TriggerBase::OnStart();
    PaintWires(_active);
}

// Wires whose renderer is missing or destroyed are skipped. The others all share the one material
// passed in, so changing that material would show on every wire.
void DeactivateObstacle::PaintWires(const std::shared_ptr<engine::Material>& material) {
    for (const auto& wire : _wires)
        if (engine::MeshRenderer* renderer = wire.Get()) renderer->SetSharedMaterial(material);
}

void DeactivateObstacle::PlayerTeamTrigger(CharacterBase* character) {
    TriggerBase::PlayerTeamTrigger(character);
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ObstacleTriggerBase::ActivateAnimation());
    // Deactivate forces the off state instead of toggling, so pressing again cannot turn the trap
    // on; it only restarts the delay of a cycling one.
    if (DamageTrigger* obstacle = _obstacle.Get()) obstacle->Deactivate();
    PaintWires(_inactive);
}

const engine::TypeRegistration DeactivateObstacle::reflection =
    engine::TypeBuilder<DeactivateObstacle, TriggerBase>()
        .Field("_obstacle", &DeactivateObstacle::_obstacle)
        .Field("_animator", &DeactivateObstacle::_animator)
        .Field("_wires", &DeactivateObstacle::_wires)
        .Field("_active", &DeactivateObstacle::_active)
        .Field("_inactive", &DeactivateObstacle::_inactive);

} // namespace qv
