#pragma once
// Small types that most gameplay code shares: key-card colours, physics layer names, the
// game-screen info kinds, the checkpoint records a revive rebuilds characters from, and the game's sound and haptic
// configuration assets (looked up with GameManager::GetConfig and the empty key).

#include <memory>
#include <string>
#include <vector>

#include "gameplay/common/CharacterTeam.h"
#include "gameplay/common/DamageInfo.h"
#include "platform/assets/Asset.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "services/haptics/ImpactFeedback.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class CharacterBase;
class DefaultSkinReward;

enum class KeyCardType { None = 0, Red = 1, Green = 2, Blue = 3 };

// Physics layer names the gameplay code reads.
struct LayerNames {
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Character = "Character";
    static constexpr const char* Ragdoll = "Ragdoll";
    static constexpr const char* Default = "Default";
    static constexpr const char* PickupObjects = "PickupObjects";
};

// What an object was when the crowd passed a checkpoint. The lead point fills only the pose.
class CheckpointData {
public:
    virtual ~CheckpointData() = default;
    engine::Vector3 Position{0};
    engine::Quaternion Rotation{1, 0, 0, 0};
    engine::Ref<engine::Transform> Parent;
    bool IsBigCharacter = false;
    float StartHealth = 0;
    float DistanceToAttack = 0;
    float FovAngle = 0;
    DamageInfo StartDamageInfo;

    // The first seven fields, space separated.
    std::string ToString() const;
};

// A character's record: enough to re-create it at a revive.
class CharacterCheckpointData : public CheckpointData {
public:
    CharacterTeam Team = CharacterTeam::None;
    bool IsAlive = false;
    engine::Ref<CharacterBase> TargetCharacter; // the character the record belongs to
    std::shared_ptr<DefaultSkinReward> DefaultSkin;
};

// Everything a revive puts back: each character's record and the lead point's pose.
class LevelCheckpointData {
public:
    std::vector<std::shared_ptr<CheckpointData>> CharactersDatas;
    std::shared_ptr<CheckpointData> CrowdControllerData;
};

// Information for the game screen's info text.
enum class GameInfoType { None = 0, FailureOpenCardDoor = 1 };

class SoundSettings : public engine::ScriptableObject {
public:
    const std::shared_ptr<AudioSystemUnit>& PickUpCharacterSounds() const { return _pickUpCharacterSounds; }
    const std::shared_ptr<AudioSystemUnit>& PlayerPickUpWeaponSound() const { return _playerPickUpWeaponSound; }
    const std::shared_ptr<AudioSystemUnit>& AttackSounds() const { return _attackSounds; }
    const std::shared_ptr<AudioSystemUnit>& ReviveTimerChangeValueSound() const { return _reviveTimerChangeValueSound; }
    const std::shared_ptr<AudioSystemUnit>& FillingSound() const { return _fillingSound; }
    const std::shared_ptr<AudioSystemUnit>& OpenedPinSound() const { return _openedPinSound; }
    const std::shared_ptr<AudioSystemUnit>& OpenedLockSound() const { return _openedLockSound; }

    // Editor data.
    std::shared_ptr<AudioSystemUnit> _pickUpCharacterSounds;
    std::shared_ptr<AudioSystemUnit> _playerPickUpWeaponSound;
    std::shared_ptr<AudioSystemUnit> _attackSounds;
    std::shared_ptr<AudioSystemUnit> _reviveTimerChangeValueSound;
    std::shared_ptr<AudioSystemUnit> _fillingSound;
    std::shared_ptr<AudioSystemUnit> _openedPinSound;
    std::shared_ptr<AudioSystemUnit> _openedLockSound;

private:
    static const engine::TypeRegistration reflection;
};

class TapticSettings : public engine::ScriptableObject {
public:
    ImpactFeedback MainCurrencyFeedBack() const { return _mainCurrencyFeedBack; }
    ImpactFeedback WeaponFeedBack() const { return _weaponFeedBack; }
    ImpactFeedback KeyCardFeedBack() const { return _keyCardFeedBack; }
    ImpactFeedback X5ButtonFeedBack() const { return _x5ButtonFeedBack; }
    ImpactFeedback NoThanksButtonFeedBack() const { return _noThanksButtonFeedBack; }
    ImpactFeedback ReviveButtonFeedBack() const { return _reviveButtonFeedBack; }
    ImpactFeedback RestartButtonFeedBack() const { return _restartButtonFeedBack; }
    ImpactFeedback KillCharacter() const { return _killCharacter; }
    ImpactFeedback AddCharacter() const { return _addCharacter; }
    ImpactFeedback SimpleLockProgress() const { return _simpleLockProgress; }
    ImpactFeedback SimpleLockProgressComplete() const { return _simpleLockProgressComplete; }
    ImpactFeedback FingerprintLockOpenNumber() const { return _fingerprintLockOpenNumber; }
    ImpactFeedback FingerprintLockScan() const { return _fingerprintLockScan; }
    ImpactFeedback FinishCharacter() const { return _finishCharacter; }

    // Editor data.
    ImpactFeedback _mainCurrencyFeedBack = ImpactFeedback::None;
    ImpactFeedback _weaponFeedBack = ImpactFeedback::None;
    ImpactFeedback _keyCardFeedBack = ImpactFeedback::None;
    ImpactFeedback _x5ButtonFeedBack = ImpactFeedback::None;
    ImpactFeedback _noThanksButtonFeedBack = ImpactFeedback::None;
    ImpactFeedback _reviveButtonFeedBack = ImpactFeedback::None;
    ImpactFeedback _restartButtonFeedBack = ImpactFeedback::None;
    ImpactFeedback _killCharacter = ImpactFeedback::None;
    ImpactFeedback _addCharacter = ImpactFeedback::None;
    ImpactFeedback _simpleLockProgress = ImpactFeedback::None;
    ImpactFeedback _simpleLockProgressComplete = ImpactFeedback::None;
    ImpactFeedback _fingerprintLockOpenNumber = ImpactFeedback::None;
    ImpactFeedback _fingerprintLockScan = ImpactFeedback::None;
    ImpactFeedback _finishCharacter = ImpactFeedback::None;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
