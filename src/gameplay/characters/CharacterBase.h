#pragma once
// A person in a level: crowd member, neutral bystander or enemy. It has a team, a state, health
// and part components (collision, auto attack, weapons, animator, ragdoll, skins, an optional
// patrol) that it initialises and disposes in a fixed order. Death hands the body to a pooled
// ragdoll, spills blood and hides the character; finishing the level hides it too. Either way
// the character is disposed and never reused: a revive creates a new one from its record.

#include <memory>
#include <vector>

#include "core/singletons/MulticallInfo.h"
#include "gameplay/characters/CharacterState.h"
#include "gameplay/common/CharacterTeam.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/movement/ICheckpointable.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AnimatorControllerBase;
class AutoDamageController;
class CharacterCollisionController;
class CharacterObjectsSkinController;
class CharacterSkinControllerBase;
class CustomPatrol;
class DefaultSkinReward;
class EffectSpawner;
class HealthComponent;
class ISkinReward;
class MoveTargetInfo;
class ObjectSkinInfo;
class RagdollControllerBase;
class TapticSettings;
class WeaponController;
struct MeshInfo;

class CharacterBase : public engine::Behaviour, public ICheckpointable {
public:
    CharacterBase();
    ~CharacterBase() override;

    engine::Event<CharacterTeam, CharacterTeam, CharacterBase*> OnCharacterTeamChanged;
    engine::Event<CharacterBase*> OnCharacterKilled;
    engine::Event<CharacterBase*> OnCharacterFinished;
    engine::Event<CharacterState> OnCharacterStateChanged;

    // ICheckpointable: a CharacterCheckpointData of the character now.
    std::shared_ptr<CheckpointData> GetCheckpointData() const override;
    // Run on a freshly created character before it is initialised.
    void ApplyCheckpointData(const CheckpointData& data) override;

    virtual void Initialize();
    // Stops what the character's parts started. Safe to call again.
    virtual void Dispose();
    // Death: ragdoll, dispose, killed event, collider off, blood, state, haptics, hidden.
    virtual void KillCurrentCharacter();
    // Editor validation: fills the empty part references from the same object.
    virtual void OnValidate();

    // The finish trigger calls this when the character reaches the finish.
    void FinishCharacter();
    void Attack();
    void StartLevel();
    void HideCharacter();
    void ApplyNewMesh(const MeshInfo&) {}
    // Puts target on the ground below the root (a ray down at most 100 units on "Ground").
    void LocateToGround(engine::Transform* target) const;
    void SetMulticallInfo();

    CharacterTeam GetCharacterTeam() const { return _characterTeam; }
    // Stores the team and raises OnCharacterTeamChanged, also for the same team.
    void SetCharacterTeam(CharacterTeam team);
    CharacterTeam StartCharacterTeam() const { return _startCharacterTeam; }
    CharacterState CurrentCharacterState() const { return _currentCharacterState; }
    // Raises OnCharacterStateChanged when the state changes.
    void SetCurrentCharacterState(CharacterState state);
    bool IsAlive() const;
    bool IsDisposed() const { return _isDisposed; }

    HealthComponent* GetHealthComponent() const { return _healthComponent.Get(); }
    engine::Transform* RootTransform() const { return _rootTransform.Get(); }
    // The body's transform; the character's own when none is set.
    engine::Transform* MainTransform() const;
    // The transform turned toward the heading; the body's when none is set.
    engine::Transform* MainRotationTransform() const;
    engine::Rigidbody* RootRigidbody() const { return _rootRigidbody.Get(); }
    engine::Rigidbody* MainRigidbody() const { return _mainRigidbody.Get(); }
    engine::Collider* MainCollider() const { return _mainCollider.Get(); }
    RagdollControllerBase* RagdollController() const { return _ragdollController.Get(); }
    AnimatorControllerBase* AnimatorController() const { return _animatorController.Get(); }
    AutoDamageController* GetAutoDamageController() const { return _autoDamageController.Get(); }
    engine::Transform* TargetPoint() const { return _targetPoint.Get(); }
    CharacterCollisionController* CharacterCollision() const { return _characterCollision.Get(); }
    CustomPatrol* GetCustomPatrol() const { return _customPatrol.Get(); }
    const std::shared_ptr<MoveTargetInfo>& GetMoveTargetInfo() const { return _moveTargetInfo; }
    WeaponController* GetWeaponController() const { return _weaponController.Get(); }
    CharacterSkinControllerBase* GetCharacterSkinController() const { return _characterSkinController.Get(); }
    CharacterObjectsSkinController* GetCharacterObjectsSkinController() const {
        return _characterObjectsSkinController.Get();
    }
    const std::shared_ptr<DefaultSkinReward>& DefaultSkin() const { return _defaultSkin; }
    const std::shared_ptr<DefaultSkinReward>& UsedSkinReward() const { return _usedSkinReward; }
    EffectSpawner* KillEffect() const { return _killEffect.Get(); }

    // Editor data.
    CharacterTeam _startCharacterTeam = CharacterTeam::None;
    engine::Ref<CharacterCollisionController> _characterCollision;
    engine::Ref<AutoDamageController> _autoDamageController;
    engine::Ref<HealthComponent> _healthComponent;
    engine::Ref<WeaponController> _weaponController;
    std::shared_ptr<MoveTargetInfo> _moveTargetInfo;
    engine::Ref<EffectSpawner> _killEffect;
    engine::Ref<engine::GameObject> _hideRootTarget;
    engine::Ref<engine::Transform> _targetPoint;
    engine::Ref<engine::Rigidbody> _rootRigidbody;
    engine::Ref<engine::Rigidbody> _mainRigidbody;
    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::Transform> _mainTransform;
    engine::Ref<engine::Transform> _mainRotationTransform;
    engine::Ref<engine::Collider> _mainCollider;
    engine::Ref<RagdollControllerBase> _ragdollController;
    engine::Ref<AnimatorControllerBase> _animatorController;
    engine::Ref<CustomPatrol> _customPatrol;
    engine::Ref<CharacterSkinControllerBase> _characterSkinController;
    engine::Ref<CharacterObjectsSkinController> _characterObjectsSkinController;
    engine::Color _killEffectColor = engine::Color::White();
    std::shared_ptr<DefaultSkinReward> _defaultSkin;
    std::vector<std::shared_ptr<ObjectSkinInfo>> _defaultSkinInfos;
    // Recognises the characters that a revive rebuilds from the big-character template.
    bool _isBigCharacter = false;

    // The current team; the crowd writes it directly and raises the team event itself.
    CharacterTeam _characterTeam = CharacterTeam::None;

protected:
    void SetupDefaultSkin(bool force);
    void SetCharacterSkin(const std::shared_ptr<DefaultSkinReward>& skin);
    std::shared_ptr<TapticSettings> _tapticSettings;

private:
    static const engine::TypeRegistration reflection;
    void OnHealthChanged(float health);
    void OnUsedSkinChanged(std::shared_ptr<ISkinReward> skin);
    void UnsubscribeUsedSkin();

    MulticallInfo _characterFinishLevelMulticallInfo{"character_finished", 0.05f};
    CharacterState _currentCharacterState = CharacterState::None;
    std::shared_ptr<DefaultSkinReward> _usedSkinReward;
    engine::SubscriptionToken _healthToken = 0;
    engine::SubscriptionToken _usedSkinToken = 0;
    bool _isDisposed = false;
};

} // namespace qv
