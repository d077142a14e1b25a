#include "gameplay/vision/CustomPatrol.h"

#include "gameplay/characters/CharacterBase.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration CustomPatrol::reflection =
    engine::TypeBuilder<CustomPatrol, engine::Behaviour>().Field("_characterBase", &CustomPatrol::_characterBase);

const engine::TypeRegistration CustomEnemyVisionController::reflection =
    engine::TypeBuilder<CustomEnemyVisionController, engine::Behaviour>();

} // namespace qv
