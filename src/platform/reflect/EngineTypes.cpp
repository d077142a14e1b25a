// The engine's own scene classes as the reflection layer sees them.
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

// Enters the basic scene classes in the type registry, each but Object naming its direct base, so
// a field lookup on a derived class climbs to "enabled" or "localPosition". Those values go
// through setters, not raw members.
void RegisterEngineTypes() {
    TypeBuilder<Object>();
    TypeBuilder<GameObject, Object>();
    TypeBuilder<Component, Object>();
    TypeBuilder<Behaviour, Component>().Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    TypeBuilder<Transform, Component>()
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

} // namespace engine
