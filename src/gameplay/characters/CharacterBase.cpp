/*
 * Runs a character's life from setup to death or finish. Initialize prepares the parts and then
 * subscribes to health; a health event at or below 0 leads through OnHealthChanged to
 * KillCurrentCharacter, while FinishCharacter is the way out for a survivor. Both routes pass
 * through Dispose, which does its work once per Initialize. The skin comes from the character's
 * own default or the shared skin handler, and the reward in use is kept in _usedSkinReward for the
 * ragdoll and the checkpoint record. A record is applied before Initialize, so that its start
 * values are in place when the parts read them.
 */
#include "gameplay/characters/CharacterBase.h"

#include "audio/AudioSystemUnit.h"
#include "core/content/ConfigLookup.h"
#include "core/singletons/MulticallLockerManager.h"
#include "core/time/LocalStatisticsSaveData.h"
#include "economy/skins/CharacterSkinController.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/DefaultSkinReward.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/characters/attack/AutoDamageController.h"
#include "gameplay/characters/attack/WeaponController.h"
#include "gameplay/characters/collision/CharacterCollisionController.h"
#include "gameplay/characters/ragdoll/CharacterRagdollManager.h"
#include "gameplay/characters/ragdoll/RagdollControllerBase.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/movement/MoveTargetInfo.h"
#include "gameplay/vision/CustomPatrol.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "services/haptics/TapticManager.h"

namespace qv {

CharacterBase::CharacterBase() : _moveTargetInfo(std::make_shared<MoveTargetInfo>()) {}
CharacterBase::~CharacterBase() = default;

// Only empty references are filled, so a part assigned by hand is kept. Initialize and
// ApplyCheckpointData also call this at run time. A part that is not found stays empty, which is
// why the other methods test each part before using it.
void CharacterBase::OnValidate() {
    if (!_characterCollision) _characterCollision = GetComponent<CharacterCollisionController>();
    if (!_autoDamageController) _autoDamageController = GetComponent<AutoDamageController>();
    if (!_healthComponent) _healthComponent = GetComponent<HealthComponent>();
    if (!_weaponController) _weaponController = GetComponent<WeaponController>();
}

void CharacterBase::SetCharacterTeam(CharacterTeam team) {
    const CharacterTeam old = _characterTeam;
    _characterTeam = team;
    // The field is already updated, so a listener that calls GetCharacterTeam sees the new team.
    // When a fresh character starts as Player, the first event carries None and Player.
    OnCharacterTeamChanged.Invoke(old, team, this);
}

void CharacterBase::SetCurrentCharacterState(CharacterState state) {
    // Because the new state is stored before the event, a listener that sets the same state again
    // stops here instead of recursing.
    if (_currentCharacterState == state) return;
    _currentCharacterState = state;
    OnCharacterStateChanged.Invoke(state);
}

engine::Transform* CharacterBase::MainTransform() const {
    if (engine::Transform* main = _mainTransform.Get()) return main;
    return const_cast<CharacterBase*>(this)->transform();
}

// The fallbacks chain: rotation transform, then main transform, then the character's own, so a
// simple character needs none of them assigned.
engine::Transform* CharacterBase::MainRotationTransform() const {
    if (engine::Transform* rotation = _mainRotationTransform.Get()) return rotation;
    return MainTransform();
}

// A character without a health component counts as dead. One that finished the level still counts
// as alive, because FinishCharacter leaves health alone.
bool CharacterBase::IsAlive() const {
    const HealthComponent* health = _healthComponent.Get();
    return health && health->CurrentHealth() > 0;
}

void CharacterBase::Initialize() {
    OnValidate();
    _isDisposed = false;
    _tapticSettings = ConfigLookup::Get<TapticSettings>();
    SetCharacterTeam(_startCharacterTeam);

    if (CharacterCollisionController* collision = _characterCollision.Get()) collision->Initialize();
    if (AnimatorControllerBase* animator = _animatorController.Get()) animator->Initialize();
    if (WeaponController* weapons = _weaponController.Get()) weapons->Initialize();
    if (AutoDamageController* attack = _autoDamageController.Get()) attack->Initialize();

    HealthComponent* health = _healthComponent.Get();
    if (health) {
        health->Initialize();
    } else {
        // Setup carries on after the error, but such a character has no health event and so cannot
        // die from damage.
        engine::Log::Error("CharacterBase: '" + gameObject()->GetName() + "' has no health component");
    }

    if (engine::Rigidbody* root = _rootRigidbody.Get()) {
        // With every axis frozen and gravity off, the physics simulation does not move the root
        // body.
        root->constraints = engine::RigidbodyConstraints::FreezeAll;
        root->useGravity = false;
    }

    if (CharacterSkinControllerBase* skins = _characterSkinController.Get()) skins->Initialize();
    if (CustomPatrol* patrol = _customPatrol.Get()) patrol->Initialize();

    // Comes after the skin controller's Initialize because it may put a skin on that controller at
    // once.
    SetupDefaultSkin(false);
    if (CharacterObjectsSkinController* objects = _characterObjectsSkinController.Get())
        for (const std::shared_ptr<ObjectSkinInfo>& info : _defaultSkinInfos)
            if (info) objects->SetSkin(info.get(), true);

    if (health) {
        // Dropping the old token first keeps a repeated Initialize from subscribing twice, which
        // would start two kills for one fatal hit. The subscription follows health->Initialize, so
        // on a fresh character the event for the start health does not reach OnHealthChanged.
        health->OnHealthChanged.Unsubscribe(_healthToken);
        _healthToken = health->OnHealthChanged.Subscribe(this, &CharacterBase::OnHealthChanged);
    }
    SetCurrentCharacterState(CharacterState::Idle);
    SetMulticallInfo();
}

void CharacterBase::Dispose() {
    if (_isDisposed) return;
    // Set before the parts are stopped, so a nested call returns at once. Overrides must test
    // IsDisposed before they call this method, since afterwards it is true.
    _isDisposed = true;
    if (AnimatorControllerBase* animator = _animatorController.Get()) animator->Dispose();
    if (AutoDamageController* attack = _autoDamageController.Get()) attack->Dispose();
    if (CharacterCollisionController* collision = _characterCollision.Get()) collision->Dispose();
    // Done before the skin controller is disposed, so a later skin choice cannot dress a disposed
    // controller.
    UnsubscribeUsedSkin();
    if (CharacterSkinControllerBase* skins = _characterSkinController.Get()) skins->Dispose();
    if (CustomPatrol* patrol = _customPatrol.Get()) patrol->Dispose();
    // Health keeps its state (the level reads it) but nothing listens to it any more.
    if (HealthComponent* health = _healthComponent.Get()) health->OnHealthChanged.Unsubscribe(_healthToken);
    _healthToken = 0;
}

void CharacterBase::OnHealthChanged(float health) {
    // Health may go below 0 on a strong hit, hence the comparison rather than a test for 0.
    // Dispose drops this subscription during the kill, so later health changes do not start
    // another.
    if (health <= 0) KillCurrentCharacter();
}

void CharacterBase::KillCurrentCharacter() {
    HealthComponent* health = _healthComponent.Get();
    // A copy, because it is still needed for the blood direction after the killed event, when
    // listeners have already run.
    const DamageInfo lastDamage = health ? health->LastDamageInfo() : DamageInfo{};

    // The ragdoll takes over while the animator and the other parts are still running, that is,
    // before Dispose. It gets the skin in use, or null when none was set.
    if (RagdollControllerBase* ragdoll = _ragdollController.Get())
        ragdoll->Kill(_usedSkinReward ? _usedSkinReward->SkinInfo() : nullptr, lastDamage);
    Dispose();
    // A listener may end the level here and destroy this character with it (at once).
    engine::Ref<CharacterBase> self(this);
    // Listeners see a disposed character that is still active and not yet in the Killed state;
    // that state and the hiding follow below.
    OnCharacterKilled.Invoke(this);
    // Everything below reads members, so it must not run once a listener has destroyed the
    // character.
    if (!self) return;
    if (engine::Collider* collider = _mainCollider.Get()) collider->SetEnabled(false);

    if (LocalStatisticsSaveData::BloodEnabled) {
        if (EffectSpawner* killEffect = _killEffect.Get()) {
            engine::ParticleSystem* effect = killEffect->Spawn().Effect.Get();
            if (effect) {
                // The character is about to be hidden: the blood stays in the level.
                effect->transform()->SetParent(CharacterRagdollManager::Instance()->DefaultTransform(), true);
                for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
                    system->main.startColor = _killEffectColor;
                // Dropping the height keeps the blood level. A force direction of (3, -2, 4)
                // becomes (3, 0, 4), length 5, and the effect turns that way. A purely vertical
                // hit leaves length 0 and no heading, so the effect keeps the rotation it was
                // spawned with.
                const engine::Vector3 flat(lastDamage.ForceDirection.x, 0, lastDamage.ForceDirection.z);
                if (glm::length(flat) > 1e-6f)
                    effect->transform()->LookAt(effect->transform()->position() + flat);
                LocateToGround(effect->transform());
            }
        }
    }

    SetCurrentCharacterState(CharacterState::Killed);
    if (_tapticSettings) TapticManager::Instance()->Impact(_tapticSettings->KillCharacter());
    // Comes last, when the ragdoll and the blood no longer depend on this object being active.
    gameObject()->SetActive(false);
}

void CharacterBase::FinishCharacter() {
    // TryPlay comes first in the condition, so the throttle is asked even when there are no haptic
    // settings. When several characters finish close together, it limits the taps.
    if (MulticallLockerUtils::TryPlay(_characterFinishLevelMulticallInfo) && _tapticSettings)
        TapticManager::Instance()->Impact(_tapticSettings->FinishCharacter());
    if (WeaponController* weapons = _weaponController.Get()) weapons->HideWeapons();
    Dispose();
    HideCharacter();
    // Nothing touches the character after this event, so a listener is free to destroy it.
    OnCharacterFinished.Invoke(this);
}

void CharacterBase::Attack() { SetCurrentCharacterState(CharacterState::Attack); }

void CharacterBase::StartLevel() {
    if (AnimatorControllerBase* animator = _animatorController.Get()) animator->StartLevel();
}

// Hides only the assigned target and leaves the character's own object active, unlike a kill,
// which deactivates the whole object.
void CharacterBase::HideCharacter() {
    if (engine::GameObject* hidden = _hideRootTarget.Get()) hidden->SetActive(false);
}

void CharacterBase::LocateToGround(engine::Transform* target) const {
    engine::Transform* root = _rootTransform.Get();
    if (!target || !root) return;
    engine::RaycastHit hit;
    const engine::Vector3 origin = root->position();
    // The target takes x and z from the root, not from its own place, and sits 0.1 above the hit.
    // With the root at (2, 1.5, 4) over ground at height 0 it lands at (2, 0.1, 4). If the ray
    // hits nothing, the target stays where it is.
    if (engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, 100.f,
                                 engine::LayerMask::GetMask(LayerNames::Ground)))
        target->SetPosition(engine::Vector3(origin.x, hit.point.y + 0.1f, origin.z));
}

void CharacterBase::SetMulticallInfo() { _characterFinishLevelMulticallInfo = {"character_finished", 0.05f}; }

void CharacterBase::SetupDefaultSkin(bool force) {
    // Depends on the start team, not the current one: a character that joins the player later does
    // not follow the player's skin choice. A forced call skips this block and keeps the existing
    // subscription.
    if (!force && _startCharacterTeam == CharacterTeam::Player) {
        DefaultSkinResourceHandler* handler = DefaultSkinResourceHandler::Instance();
        UnsubscribeUsedSkin();
        _usedSkinToken = handler->OnChangeUsedSkin.Subscribe(this, &CharacterBase::OnUsedSkinChanged);
        const auto used = std::dynamic_pointer_cast<DefaultSkinReward>(handler->UsedSkinReward());
        const auto defaultSkin = handler->DefaultSkin();
        // A chosen skin wins only if it differs from the family default. When both have the same
        // id, the character's own _defaultSkin gets its turn below.
        if (used && (!defaultSkin || used->Id() != defaultSkin->Id())) {
            SetCharacterSkin(used);
            return;
        }
    }
    if (_defaultSkin) {
        SetCharacterSkin(_defaultSkin);
        return;
    }
    // Back to the family's default skin when the character has no default of its own.
    if (force)
        if (auto familyDefault = std::dynamic_pointer_cast<DefaultSkinReward>(DefaultSkinResourceHandler::Instance()->DefaultSkin()))
            SetCharacterSkin(familyDefault);
}

// The skin must not be null. The reward is remembered even without a skin controller, so the
// ragdoll and the checkpoint record still get it.
void CharacterBase::SetCharacterSkin(const std::shared_ptr<DefaultSkinReward>& skin) {
    if (CharacterSkinControllerBase* skins = _characterSkinController.Get()) skins->SetSkin(skin->SkinInfo(), true);
    _usedSkinReward = skin;
}

void CharacterBase::OnUsedSkinChanged(std::shared_ptr<ISkinReward> skin) {
    if (!skin) return;
    DefaultSkinResourceHandler* handler = DefaultSkinResourceHandler::Instance();
    const auto defaultSkin = handler->DefaultSkin();
    // Choosing the family default means going back to normal, so the character's own default, if
    // it has one, is preferred to the skin passed in.
    if (defaultSkin && skin->Id() == defaultSkin->Id()) {
        SetupDefaultSkin(true);
        return;
    }
    // The next ragdoll of this character wears the new skin too.
    if (auto typed = std::dynamic_pointer_cast<DefaultSkinReward>(skin))
        SetCharacterSkin(typed);
    else if (CharacterSkinControllerBase* skins = _characterSkinController.Get())
        skins->SetSkin(skin->SkinInfo(), true);
}

void CharacterBase::UnsubscribeUsedSkin() {
    if (!_usedSkinToken) return;
    // Without a handler instance there is nothing to unsubscribe from, and clearing the token is
    // enough.
    if (DefaultSkinResourceHandler::HasInstance())
        DefaultSkinResourceHandler::Instance()->OnChangeUsedSkin.Unsubscribe(_usedSkinToken);
    _usedSkinToken = 0;
}

std::shared_ptr<CheckpointData> CharacterBase::GetCheckpointData() const {
    auto data = std::make_shared<CharacterCheckpointData>();
    if (engine::Transform* main = _mainTransform.Get()) data->Position = main->position();
    if (engine::Transform* turning = _mainRotationTransform.Get()) data->Rotation = turning->rotation();
    data->Parent = transform()->parent();
    data->Team = _characterTeam;
    data->TargetCharacter = const_cast<CharacterBase*>(this);
    data->IsAlive = IsAlive();
    // The skin being worn is saved as the default, so a character rebuilt from this record starts
    // out in it unless the player's chosen skin overrides it.
    data->DefaultSkin = _usedSkinReward;
    data->IsBigCharacter = _isBigCharacter;
    // Start health is recorded, not current health: a character hurt from 10 to 3 comes back with
    // 10.
    if (const HealthComponent* health = _healthComponent.Get()) data->StartHealth = health->StartHealth();
    if (const WeaponController* weapons = _weaponController.Get()) data->StartDamageInfo = weapons->StartDamageInfo();
    if (const AutoDamageController* attack = _autoDamageController.Get()) {
        data->DistanceToAttack = attack->DistanceToAttack();
        data->FovAngle = attack->FovAngle();
    }
    return data;
}

void CharacterBase::ApplyCheckpointData(const CheckpointData& data) {
    OnValidate();
    transform()->SetPositionAndRotation(data.Position, data.Rotation);
    // The body gets the same pose as the transform, so the two agree from the start.
    if (engine::Rigidbody* body = _mainRigidbody.Get()) {
        body->SetPosition(data.Position);
        body->SetRotation(data.Rotation);
    }
    transform()->SetParent(data.Parent.Get(), true);
    // Sets only the start value; the health component's Initialize turns it into current health,
    // so this has to run first.
    if (HealthComponent* health = _healthComponent.Get()) health->SetStartHealth(data.StartHealth);
    if (WeaponController* weapons = _weaponController.Get()) weapons->SetStartDamageInfo(data.StartDamageInfo);
    if (AutoDamageController* attack = _autoDamageController.Get()) {
        attack->SetDistanceToAttack(data.DistanceToAttack);
        attack->SetFovAngle(data.FovAngle);
    }
    // A record of another type carries no skin and leaves _defaultSkin unchanged.
    if (const auto* character = dynamic_cast<const CharacterCheckpointData*>(&data)) _defaultSkin = character->DefaultSkin;
}

QV_REFLECT_ENUM(CharacterTeam).Value("None", CharacterTeam::None).Value("Enemy", CharacterTeam::Enemy).Value("Player", CharacterTeam::Player);
QV_REFLECT_ENUM(CharacterState)
    .Value("None", CharacterState::None)
    .Value("Idle", CharacterState::Idle)
    .Value("Attack", CharacterState::Attack)
    .Value("Killed", CharacterState::Killed)
    .Value("MoveToCrowd", CharacterState::MoveToCrowd);

// The names are plain strings, so renaming a member does not update them. The runtime team is not
// registered: it is None until Initialize copies the start team.
const engine::TypeRegistration CharacterBase::reflection =
    engine::TypeBuilder<CharacterBase, engine::Behaviour>()
        .Field("_startCharacterTeam", &CharacterBase::_startCharacterTeam)
        .Field("_characterCollision", &CharacterBase::_characterCollision)
        .Field("_autoDamageController", &CharacterBase::_autoDamageController)
        .Field("_healthComponent", &CharacterBase::_healthComponent)
        .Field("_weaponController", &CharacterBase::_weaponController)
        .Field("_moveTargetInfo", &CharacterBase::_moveTargetInfo)
        .Field("_killEffect", &CharacterBase::_killEffect)
        .Field("_hideRootTarget", &CharacterBase::_hideRootTarget)
        .Field("_targetPoint", &CharacterBase::_targetPoint)
        .Field("_rootRigidbody", &CharacterBase::_rootRigidbody)
        .Field("_mainRigidbody", &CharacterBase::_mainRigidbody)
        .Field("_rootTransform", &CharacterBase::_rootTransform)
        .Field("_mainTransform", &CharacterBase::_mainTransform)
        .Field("_mainRotationTransform", &CharacterBase::_mainRotationTransform)
        .Field("_mainCollider", &CharacterBase::_mainCollider)
        .Field("_ragdollController", &CharacterBase::_ragdollController)
        .Field("_animatorController", &CharacterBase::_animatorController)
        .Field("_customPatrol", &CharacterBase::_customPatrol)
        .Field("_characterSkinController", &CharacterBase::_characterSkinController)
        .Field("_characterObjectsSkinController", &CharacterBase::_characterObjectsSkinController)
        .Field("_killEffectColor", &CharacterBase::_killEffectColor)
        .Field("_defaultSkin", &CharacterBase::_defaultSkin)
        .Field("_isBigCharacter", &CharacterBase::_isBigCharacter);

} // namespace qv
