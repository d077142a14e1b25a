/*
 * Detects characters of one team inside a cone and reports gain and loss of a target through
 * OnSwitchTargeting. UpdateVision either rechecks the held target or searches the team for a new
 * one; a failed check or the target's death leads to LoseTarget, which starts the calm-down delay.
 * Handlers may destroy this object, so code that goes on after raising the event checks a Ref
 * first.
 */
#include "gameplay/vision/ObstacleVision.h"

#include "gameplay/common/LevelStart.h"

#include "core/singletons/DelayManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/triggers/TriggerBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void ObstacleVision::OnVisionStart() {
    Initialize();
    SetColorVision(false);
}

void ObstacleVision::OnVisionDestroy() { Dispose(); }

void ObstacleVision::StopCalmDown() {
    if (_routineAfterTargeting && DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_routineAfterTargeting);
    _routineAfterTargeting = {};
}

void ObstacleVision::Dispose() {
    SetEnabled(false);
    StopCalmDown();
    if (CharacterBase* target = _targetCharacter.Get()) target->OnCharacterKilled.Unsubscribe(_targetKilledToken);
    _targetKilledToken = 0;
}

// The angle is measured from the forward axis, hence half of _fovAngle. With 90 degrees and a
// reach of 5, a target 4 ahead and 2 aside is at 26.6 degrees and 4.47 away, so it passes; one 2
// ahead and 3 aside is at 56.3 degrees and fails.
bool ObstacleVision::Check(CharacterBase* character) const {
    if (!character || character->GetCharacterTeam() != _enemyTeam || !character->IsAlive()) return false;
    engine::Transform* head = _currentObstacle.Get();
    if (!head) head = transform();
    engine::Transform* root = character->RootTransform();
    const engine::Vector3 target = root ? root->position() : character->transform()->position();
    const engine::Vector3 toTarget = target - head->position();
    const engine::Vector3 forward = head->forward();
    float angle = 0;
    const float lengths = glm::length(toTarget) * glm::length(forward);
    // Rounding can push the ratio just past 1, where acos gives NaN, so it is clamped.
    if (lengths > 1e-5f) angle = glm::degrees(std::acos(std::clamp(glm::dot(toTarget, forward) / lengths, -1.f, 1.f)));
    return angle < _fovAngle / 2.f && glm::length(toTarget) < _distanceToAttack;
}

// Detection continues even when the base class skips drawing because the renderer is disabled.
void ObstacleVision::UpdateVision() {
    VisionBase::UpdateVision();
    if (_enemyTeam == CharacterTeam::None) return;
    // The cone is drawn under the menu, but it sees nobody before the level starts.
    if (!HasCurrentLevelStarted()) return;
    if (_isFoundTarget) {
        if (!Check(_targetCharacter.Get())) LoseTarget();
        return;
    }
    LevelBase* level = TriggerBase::CurrentGameLevel();
    if (!level) return;
    engine::Ref<ObstacleVision> self(this);
    // The first match in team order wins, not the nearest.
    for (CharacterBase* character : level->Team(_enemyTeam)) {
        if (!Check(character)) continue;
        FoundTarget(character);
        return;
    }
}

// Leaves a running calm-down alone; when it ends, it reports the new target.
void ObstacleVision::FoundTarget(CharacterBase* character) {
    _isFoundTarget = true;
    _targetCharacter = character;
    _targetKilledToken = character->OnCharacterKilled.Subscribe(this, &ObstacleVision::OnTargetKilled);
    engine::Ref<ObstacleVision> self(this);
    OnSwitchTargeting.Invoke(character, true);
    if (self) SetColorVision(true);
}

void ObstacleVision::OnTargetKilled(CharacterBase*) {
    if (_isFoundTarget) LoseTarget();
}

// The target state is cleared before the event, so handlers already see no target.
void ObstacleVision::LoseTarget() {
    if (CharacterBase* target = _targetCharacter.Get()) target->OnCharacterKilled.Unsubscribe(_targetKilledToken);
    _targetKilledToken = 0;
    _targetCharacter = nullptr;
    _isFoundTarget = false;
    engine::Ref<ObstacleVision> self(this);
    OnSwitchTargeting.Invoke(nullptr, true);
    if (!self) return;
    // A new loss restarts the delay: with a delay of 1 s, losses at 0 s and 0.6 s end the
    // calm-down at 1.6 s.
    StopCalmDown();
    _routineAfterTargeting = DelayManager::Instance()->ExecuteInTime(_delayAfterTargeting, [self] {
        if (!self) return;
        self->_routineAfterTargeting = {};
        // A target found during the delay keeps the attack colour.
        if (!self->_isFoundTarget) self->SetColorVision(false);
        self->OnSwitchTargeting.Invoke(self->_targetCharacter.Get(), false);
    });
}

const engine::TypeRegistration ObstacleVision::reflection =
    engine::TypeBuilder<ObstacleVision, VisionBase>()
        .Field("_distanceToAttack", &ObstacleVision::_distanceToAttack)
        .Field("_fovAngle", &ObstacleVision::_fovAngle)
        .Field("_delayAfterTargeting", &ObstacleVision::_delayAfterTargeting)
        .Field("_currentObstacle", &ObstacleVision::_currentObstacle)
        .Field("_enemyTeam", &ObstacleVision::_enemyTeam);

} // namespace qv
