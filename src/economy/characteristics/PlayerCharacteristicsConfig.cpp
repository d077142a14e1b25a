/*
 * Registers the characteristics configuration types with the reflection system, pairing text names
 * with members, and resolves the key a contribution is stored under. The text names are
 * independent of the C++ identifiers, so renaming a member leaves its registered name as it was.
 */
#include "economy/characteristics/PlayerCharacteristicsConfig.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

// Returns a reference, so the fallback has to be static: a local string would be gone when the
// caller read it. Otherwise the reference points into the id object and is valid only while that
// lives.
const std::string& PlayerCharacteristicsInfo::Key() const {
    static const std::string empty;
    return Id ? Id->key : empty;
}

QV_REFLECT_ENUM(PlayerCharacteristicsType)
    .Value("None", PlayerCharacteristicsType::None)
    .Value("Speed", PlayerCharacteristicsType::Speed)
    .Value("Damage", PlayerCharacteristicsType::Damage)
    .Value("Health", PlayerCharacteristicsType::Health);

QV_REFLECT_TYPE(PlayerCharacteristicsId, engine::ScriptableObject).Field("key", &PlayerCharacteristicsId::key);

QV_REFLECT_RECORD(PlayerCharacteristicsInfo)
    .Field("Type", &PlayerCharacteristicsInfo::Type)
    .Field("Value", &PlayerCharacteristicsInfo::Value)
    .Field("Id", &PlayerCharacteristicsInfo::Id);

QV_REFLECT_TYPE(PlayerCharacteristicsConfigEntity, engine::ScriptableObject)
    .Field("DefaultInfo", &PlayerCharacteristicsConfigEntity::DefaultInfo)
    .Field("Sprite", &PlayerCharacteristicsConfigEntity::Sprite)
    .Field("Name", &PlayerCharacteristicsConfigEntity::Name)
    .Field("MaxValue", &PlayerCharacteristicsConfigEntity::MaxValue);

QV_REFLECT_TYPE(PlayerCharacteristicsConfig, engine::ScriptableObject)
    .Field("_entities", &PlayerCharacteristicsConfig::_entities);

} // namespace qv
