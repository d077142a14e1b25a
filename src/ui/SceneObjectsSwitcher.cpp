/*
 * Activates one list of scene objects while deactivating the other, and remembers the last
 * requested state so that a repeated request does nothing. SwitchFullActivity drives both lists
 * the same way, which matches neither state, so it clears the remembered one.
 */
#include "ui/SceneObjectsSwitcher.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void SceneObjectsSwitcher::SwitchActivity(bool isEnabled, bool isForce) {
    // An unset state equals no request, so the first call goes through even when it asks for
    // false.
    if (!isForce && _isActive && *_isActive == isEnabled) return;
    _isActive = isEnabled;
    Switch(isEnabled, enabledSceneObjects);
    // Runs second, so an object present in both lists ends up with !isEnabled.
    Switch(!isEnabled, disabledSceneObjects);
}

void SceneObjectsSwitcher::SwitchFullActivity(bool isEnabled) {
    _isActive.reset();
    Switch(isEnabled, enabledSceneObjects);
    Switch(isEnabled, disabledSceneObjects);
}

void SceneObjectsSwitcher::Switch(bool isEnabled,
                                  const std::vector<engine::Ref<engine::GameObject>>& sceneObjects) {
    // Authored lists may hold empty slots or objects destroyed since; those are skipped.
    for (const auto& sceneObject : sceneObjects)
        if (sceneObject) sceneObject->SetActive(isEnabled);
}

const engine::TypeRegistration SceneObjectsSwitcher::reflection =
    engine::TypeBuilder<SceneObjectsSwitcher, void>()
        .Field("enabledSceneObjects", &SceneObjectsSwitcher::enabledSceneObjects)
        .Field("disabledSceneObjects", &SceneObjectsSwitcher::disabledSceneObjects)
        .Field("_isActive", &SceneObjectsSwitcher::_isActive);

} // namespace qv
