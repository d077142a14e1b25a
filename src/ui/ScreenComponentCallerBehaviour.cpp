/*
 * Forwards the engine's wake, enable and disable callbacks to the held caller, but only while the
 * automatic flag is set.
 */
#include "ui/ScreenComponentCallerBehaviour.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void ScreenComponentCallerBehaviour::Awake() {
    if (_isAutomatic) _caller.Create();
}

void ScreenComponentCallerBehaviour::OnEnable() {
    if (_isAutomatic) _caller.Show();
}

void ScreenComponentCallerBehaviour::OnDisable() {
    // The flag is read at each callback, so clearing it while shown means disabling no longer
    // hides the components.
    if (_isAutomatic) _caller.Hide();
}

const engine::TypeRegistration ScreenComponentCallerBehaviour::reflection =
    engine::TypeBuilder<ScreenComponentCallerBehaviour, engine::Behaviour>()
        .Field("_caller", &ScreenComponentCallerBehaviour::_caller)
        .Field("_isAutomatic", &ScreenComponentCallerBehaviour::_isAutomatic);

} // namespace qv
