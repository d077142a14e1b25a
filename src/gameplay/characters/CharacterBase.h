#pragma once
// A person in a level: crowd member, neutral bystander or enemy, with a team, health and the
// parts that move and animate it. Only what the crowd and the level flow call is here; the
// characters code completes it.

#include <memory>

#include "gameplay/common/CharacterTeam.h"
#include "gameplay/movement/ICheckpointable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace qv {

class AnimatorControllerBase;
class CheckpointData;
class MoveTargetInfo;
class MoveController;
class RagdollControllerBase;
class TextAboveObject;
class IdleCard;

class CharacterBase : public engine::Behaviour, public ICheckpointable {
public:
    engine::Event<CharacterTeam, CharacterTeam, CharacterBase*> OnCharacterTeamChanged;
    engine::Event<CharacterBase*> OnCharacterKilled;
    engine::Event<CharacterBase*> OnCharacterFinished;

    virtual void Initialize();
    virtual void Dispose() {}

    CharacterTeam GetCharacterTeam() const { return _characterTeam; }
    // Stores the team and raises OnCharacterTeamChanged, also for the same team.
    void SetCharacterTeam(CharacterTeam team);
    CharacterTeam StartCharacterTeam() const { return _startCharacterTeam; }
    virtual bool IsAlive() const { return _alive; }

    engine::Transform* MainTransform() const;
    engine::Transform* MainRotationTransform() const;
    engine::Rigidbody* MainRigidbody() const { return _mainRigidbody.Get(); }
    AnimatorControllerBase* AnimatorController() const { return _animatorController.Get(); }
    RagdollControllerBase* RagdollController() const { return _ragdollController.Get(); }
    const std::shared_ptr<MoveTargetInfo>& GetMoveTargetInfo() const { return _moveTargetInfo; }

    std::shared_ptr<CheckpointData> GetCheckpointData() const override;
    void ApplyCheckpointData(const CheckpointData& data) override;

    // Editor data.
    CharacterTeam _startCharacterTeam = CharacterTeam::None;
    engine::Ref<engine::Rigidbody> _mainRigidbody;
    engine::Ref<engine::Transform> _mainTransform;
    engine::Ref<engine::Transform> _mainRotationTransform;
    engine::Ref<AnimatorControllerBase> _animatorController;
    engine::Ref<RagdollControllerBase> _ragdollController;
    std::shared_ptr<MoveTargetInfo> _moveTargetInfo;

    // The current team; the crowd writes it directly and raises the team event itself.
    CharacterTeam _characterTeam = CharacterTeam::None;

protected:
    bool _alive = true;
};

class CustomCharacter : public CharacterBase {
public:
    void Initialize() override;
    void Dispose() override;
    MoveController* GetMoveController() const { return _moveController.Get(); }
    TextAboveObject* GetTextAboveObject() const { return _textAboveObject.Get(); }
    void PlayUpgradeEffect(IdleCard* card) {}

    engine::Ref<MoveController> _moveController;
    engine::Ref<TextAboveObject> _textAboveObject;
};

// Drives a character's animator; the run flag is what the movers set.
class AnimatorControllerBase : public engine::Behaviour {
public:
    bool IsRun() const { return _isRun; }
    void SetIsRun(bool isRun) { _isRun = isRun; }
    void StopUpgradeAnimations() {}

private:
    bool _isRun = false;
};

class CharacterRagdoll : public engine::Behaviour {
public:
    void ReturnToPool() {}
};

class RagdollControllerBase : public engine::Behaviour {
public:
    CharacterRagdoll* CurrentRagdoll() const { return nullptr; }
};

} // namespace qv
