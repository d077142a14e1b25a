#pragma once
// Checkpoint records: what the lead point and each character of a level were when the crowd
// passed a checkpoint, so that a revive can put them back.

#include <memory>
#include <string>
#include <vector>

#include "gameplay/common/DamageInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class Transform;
}

namespace qv {

enum class CharacterTeam;
class CharacterBase;
class DefaultSkinReward;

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

class CharacterCheckpointData : public CheckpointData {
public:
    CharacterTeam Team{};
    bool IsAlive = false;
    engine::Ref<CharacterBase> TargetCharacter; // the character the record belongs to
    std::shared_ptr<DefaultSkinReward> DefaultSkin;
};

class LevelCheckpointData {
public:
    std::vector<std::shared_ptr<CheckpointData>> CharactersDatas;
    std::shared_ptr<CheckpointData> CrowdControllerData;
};

} // namespace qv
