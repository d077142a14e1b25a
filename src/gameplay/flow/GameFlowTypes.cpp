// Content registrations and text forms of the level flow's small types.
#include <sstream>

#include "gameplay/flow/CheckpointData.h"
#include "gameplay/flow/GameFlowTypes.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Prints the rotation with w last and writes "null" when the parent is unset or gone. A default
// record starts with (0, 0, 0) and ends with "null False 0 0 0". StartDamageInfo is not part of
// the text.
std::string CheckpointData::ToString() const {
    std::ostringstream out;
    out << "(" << Position.x << ", " << Position.y << ", " << Position.z << ") (" << Rotation.x << ", " << Rotation.y
        << ", " << Rotation.z << ", " << Rotation.w << ") " << (Parent ? Parent->gameObject()->GetName() : std::string("null"))
        << " " << (IsBigCharacter ? "True" : "False") << " " << StartHealth << " " << DistanceToAttack << " " << FovAngle;
    return out.str();
}

// Each string names the enumerator beside it, so a new card colour needs its own Value entry here.
QV_REFLECT_ENUM(KeyCardType)
    .Value("None", KeyCardType::None)
    .Value("Red", KeyCardType::Red)
    .Value("Green", KeyCardType::Green)
    .Value("Blue", KeyCardType::Blue);
QV_REFLECT_ENUM(GameInfoType).Value("None", GameInfoType::None).Value("FailureOpenCardDoor", GameInfoType::FailureOpenCardDoor);

} // namespace qv
