/*
 * Registers Prefab for reflection with base Asset and gives each instance its own scene.
 */
#include "platform/assets/Prefab.h"

#include "platform/engine/objects/Scene.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_TYPE(Prefab, Asset);

Prefab::Prefab() : _scene(std::make_unique<Scene>("Template", -1)) {}
Prefab::~Prefab() { _scene.reset(); }

} // namespace engine
