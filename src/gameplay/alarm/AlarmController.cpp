/*
 * Runs a level's alarm from start to stop. PlayAlarm keeps the caller's stop callback, starts the
 * lights and drops one enemy per child of the given point; StopAlarm undoes this and then calls
 * the kept callbacks. Initialize has to come first, as it finds the lights. Enemies, lights and
 * callbacks can run code that destroys objects, so the loops go over copies and check weak
 * references again after such calls.
 */
#include "gameplay/alarm/AlarmController.h"

#include "gameplay/alarm/AlarmObject.h"
#include "gameplay/characters/EnemyCharacter.h"
#include "gameplay/characters/collision/CharacterCollisionController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/triggers/TriggerBase.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AlarmController::Initialize() {
    // The search replaces whatever the list held, including lights set in the editor data; without
    // a current level it stays empty.
    _alarms.clear();
    LevelBase* level = TriggerBase::CurrentGameLevel();
    if (!level) return;
    for (AlarmObject* alarm : level->GetComponentsInChildren<AlarmObject>(false)) _alarms.emplace_back(alarm);
}

void AlarmController::PlayAlarm(engine::Transform* additionalEnemiesPoint, std::function<void()> stopCallback,
                                const std::string& placementType) {
    // Callbacks add up, one for each call that passes one, and wait here until StopAlarm, even if
    // no enemy is dropped.
    if (stopCallback) _stopAlarmCallback.push_back(std::move(stopCallback));
    engine::Ref<AlarmController> self(this);
    if (LevelBase* level = TriggerBase::CurrentGameLevel()) level->FinishType = placementType;
    for (const engine::Ref<AlarmObject>& alarm : std::vector<engine::Ref<AlarmObject>>(_alarms))
        if (AlarmObject* light = alarm.Get()) light->PlayAlarm();
    // Without drop points the alarm is lights only, and its stop callback is already registered.
    if (!additionalEnemiesPoint) return;
    EnemyCharacter* source = _enemyCharacterTemplate.get();
    if (!source) {
        engine::Log::Error("AlarmController: no enemy template to drop");
        return;
    }
    // The points are gathered before the first drop, so changes to the hierarchy during a spawn
    // cannot shift the child indices. A root with three children gives three drops, in child
    // order.
    std::vector<engine::Ref<engine::Transform>> points;
    for (int i = 0; i < additionalEnemiesPoint->childCount(); ++i) points.emplace_back(additionalEnemiesPoint->GetChild(i));
    for (const auto& point : points) {
        engine::Transform* at = point.Get();
        if (!self || !at) return;
        engine::GameObject* made = engine::Instantiate(source->gameObject(), at->position(), at->rotation(), transform());
        EnemyCharacter* enemy = made ? made->GetComponent<EnemyCharacter>() : nullptr;
        if (!enemy) continue;
        // A template kept switched off in the level (so it never acts itself) gives a switched-off copy.
        made->SetActive(true);
        engine::Ref<EnemyCharacter> weak(enemy);
        enemy->Initialize();
        // Initialize may have destroyed the enemy or this controller, so neither is used before
        // this check.
        if (!weak || !self) continue;
        // The sign is turned here: a _spawnForce of 100 becomes an impulse of -100 along y.
        if (engine::Rigidbody* body = enemy->MainRigidbody())
            body->AddForce(engine::Vector3(0, -_spawnForce, 0), engine::ForceMode::Impulse);
        AddEnemy(enemy);
    }
}

void AlarmController::AddEnemy(EnemyCharacter* enemy) {
    if (CharacterCollisionController* collision = enemy->CharacterCollision())
        collision->OnCollide.Subscribe(this, &AlarmController::OnEnemyCollide);
    // This list is what StopAlarm later removes and destroys; an enemy that is not in it would
    // outlive the alarm.
    _createdSpecCharacters.emplace_back(enemy);
    if (LevelBase* level = TriggerBase::CurrentGameLevel()) level->AddCharacter(enemy);
}

void AlarmController::OnEnemyCollide(CharacterBase* character) {
    auto* enemy = dynamic_cast<EnemyCharacter*>(character);
    if (!enemy) return;
    // Dropping the subscription at the first contact keeps the landing effect to one per enemy.
    if (CharacterCollisionController* collision = enemy->CharacterCollision())
        collision->OnCollide.Unsubscribe(this, &AlarmController::OnEnemyCollide);
    enemy->PlayLandingEffect();
}

void AlarmController::StopAlarm() {
    engine::Ref<AlarmController> self(this);
    for (const engine::Ref<AlarmObject>& alarm : std::vector<engine::Ref<AlarmObject>>(_alarms))
        if (AlarmObject* light = alarm.Get()) light->StopAlarm();

    // Last to first, over a copy: disposing an enemy runs its handlers.
    const std::vector<engine::Ref<EnemyCharacter>> dropped = _createdSpecCharacters;
    // Emptied before the enemies are disposed, so a StopAlarm called from one of their handlers
    // finds nothing to dispose twice.
    _createdSpecCharacters.clear();
    LevelBase* level = TriggerBase::CurrentGameLevel();
    engine::Ref<LevelBase> levelRef(level);
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) {
        EnemyCharacter* enemy = it->Get();
        if (!enemy) continue;
        // An enemy stopped before it landed still has this subscription.
        if (CharacterCollisionController* collision = enemy->CharacterCollision())
            collision->OnCollide.Unsubscribe(this, &AlarmController::OnEnemyCollide);
        if (LevelBase* live = levelRef.Get()) live->RemoveCharacter(enemy);
        // Its subscriptions and pending attacks end before the object goes.
        enemy->Dispose();
        // Dispose may already have destroyed the enemy, so the reference is read again before its
        // object is used.
        if (engine::GameObject* go = it->Get() ? enemy->gameObject() : nullptr) engine::Destroy(go);
    }
    if (!self) return;
    // The callbacks are moved out before they run: one that raises the alarm again adds to the
    // emptied list, not to the one being walked, and its new callback waits for the next stop.
    const std::vector<std::function<void()>> callbacks = std::move(_stopAlarmCallback);
    _stopAlarmCallback.clear();
    for (const auto& callback : callbacks)
        if (callback) callback();
}

const engine::TypeRegistration AlarmController::reflection =
    engine::TypeBuilder<AlarmController, engine::Behaviour>()
        .Field("_enemyCharacterTemplate", &AlarmController::_enemyCharacterTemplate)
        .Field("_spawnForce", &AlarmController::_spawnForce)
        .Field("_alarms", &AlarmController::_alarms);

} // namespace qv
