#pragma once
// An alarm ray: the first player-team character to cross it raises the level's alarm, which
// drops enemies at the ray's drop points; the beam turns to the alarm colour. The ray is
// re-armed (and its beam recoloured) when the alarm stops at a revive.

#include "gameplay/triggers/TriggerBase.h"
#include "platform/engine/basics/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

namespace qv {

class AlarmTrigger : public TriggerBase {
public:
    void PlayerTeamTrigger(CharacterBase* character) override;

    bool CanAlarm() const { return _canAlarm; }

    // Editor data.
    engine::Ref<engine::Transform> _spawnEnemiesRoot;
    engine::Ref<engine::SpriteRenderer> _raySprite;
    engine::Color _defaultRayColor = engine::Color::White();
    engine::Color _alarmRayColor = engine::Color::White();

protected:
    void OnStart() override;

private:
    static const engine::TypeRegistration reflection;
    void ResetRay();
    void SetRayColor(const engine::Color& color);
    bool _canAlarm = true;
};

} // namespace qv
