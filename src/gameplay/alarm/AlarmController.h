#pragma once
// The alarm of a level. A ray raises it: the alarm lights play and an enemy drops from the
// ceiling at each of the ray's drop points (pushed down, its landing effect on the first
// contact). The enemies join the level's characters but not its team lists, so the crowd's
// automatic attack does not pick them. A revive stops it: the lights still, the dropped enemies
// are disposed and destroyed, and every ray that raised it is re-armed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AlarmObject;
class CharacterBase;
class EnemyCharacter;

class AlarmController : public engine::Behaviour {
public:
    // Collects the level's active alarm lights.
    virtual void Initialize();
    void PlayAlarm(engine::Transform* additionalEnemiesPoint, std::function<void()> stopCallback,
                   const std::string& placementType);
    virtual void StopAlarm();

    const std::vector<engine::Ref<AlarmObject>>& Alarms() const { return _alarms; }
    const std::vector<engine::Ref<EnemyCharacter>>& CreatedSpecCharacters() const { return _createdSpecCharacters; }

    // Editor data.
    // Held, so the template stays loaded while the level lives.
    std::shared_ptr<EnemyCharacter> _enemyCharacterTemplate;
    float _spawnForce = 100;

private:
    static const engine::TypeRegistration reflection;
    void AddEnemy(EnemyCharacter* enemy);
    void OnEnemyCollide(CharacterBase* character);

    std::vector<engine::Ref<AlarmObject>> _alarms;
    std::vector<engine::Ref<EnemyCharacter>> _createdSpecCharacters;
    std::vector<std::function<void()>> _stopAlarmCallback;
};

} // namespace qv
