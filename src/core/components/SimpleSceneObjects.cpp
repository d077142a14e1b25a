/*
 * Sets how long a game object lives from a single engine callback: a timed destroy, or survival of
 * scene loads.
 */
#include "core/components/SimpleSceneObjects.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// The delay counts from Start, not from creation.
void AutoDestroySceneObject::Start() { engine::Destroy(gameObject(), _destroyTime); }

void PersistentSceneObject::Awake() { engine::DontDestroyOnLoad(gameObject()); }

const engine::TypeRegistration AutoDestroySceneObject::reflection =
    engine::TypeBuilder<AutoDestroySceneObject, engine::Behaviour>().Field("_destroyTime", &AutoDestroySceneObject::_destroyTime);

QV_REFLECT_TYPE(PersistentSceneObject, engine::Behaviour);

} // namespace qv
