#pragma once
// The configuration of the player's characteristics: one entity per characteristic (its type,
// default contribution, icon, name term and maximum), and the named slot a contribution is
// stored under.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace engine {
class Sprite;
}

namespace qv {

enum class PlayerCharacteristicsType { None = 0, Speed = 1, Damage = 2, Health = 3 };

class PlayerCharacteristicsId : public engine::ScriptableObject {
public:
    const std::string& Key() const { return key; }
    std::string key;
};

struct PlayerCharacteristicsInfo {
    PlayerCharacteristicsType Type = PlayerCharacteristicsType::None;
    float Value = 0;
    std::shared_ptr<PlayerCharacteristicsId> Id;

    // The slot's key; a contribution without an id goes under the empty key.
    const std::string& Key() const;
};

class PlayerCharacteristicsConfigEntity : public engine::ScriptableObject {
public:
    PlayerCharacteristicsInfo DefaultInfo;
    std::shared_ptr<engine::Sprite> Sprite;
    std::string Name;
    float MaxValue = 0;
};

class PlayerCharacteristicsConfig : public engine::ScriptableObject {
public:
    const std::vector<std::shared_ptr<PlayerCharacteristicsConfigEntity>>& Entities() const { return _entities; }
    std::vector<std::shared_ptr<PlayerCharacteristicsConfigEntity>> _entities;
};

} // namespace qv
