/*
 * Maps the JSON keys of the test content pack to the members of the small asset and component
 * types that it uses, each together with its base type.
 */
#include "ContentFixture.h"
#include "platform/reflect/TypeBuilder.h"

namespace assettest {
QV_REFLECT_TYPE(DoorConfig, engine::ScriptableObject)
    .Field("strength", &DoorConfig::strength)
    .Field("names", &DoorConfig::names);
QV_REFLECT_TYPE(LinkConfig, engine::ScriptableObject)
    .Field("strength", &LinkConfig::strength)
    .Field("next", &LinkConfig::next)
    .Field("door", &LinkConfig::door);
QV_REFLECT_TYPE(LinkHolder, engine::Behaviour).Field("link", &LinkHolder::link);
// awakeCalls and speedAtAwake are not registered: they record what happened at run time and are no
// part of the content.
QV_REFLECT_TYPE(Door, engine::Behaviour)
    .Field("hinge", &Door::hinge)
    .Field("lock", &Door::lock)
    .Field("self", &Door::self)
    .Field("spawn", &Door::spawn)
    .Field("config", &Door::config)
    .Field("speed", &Door::speed);
QV_REFLECT_TYPE(Lock, engine::Behaviour).Field("door", &Lock::door);
QV_REFLECT_TYPE(PanelTransform, engine::Transform).Field("width", &PanelTransform::width);
} // namespace assettest
