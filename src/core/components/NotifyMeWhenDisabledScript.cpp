/*
 * Passes this component to the subscribers of the disable event, then empties the subscriber list.
 */
#include "core/components/NotifyMeWhenDisabledScript.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void NotifyMeWhenDisabledScript::OnDisable() {
    OnDisableEvent.Invoke(this);
    OnDisableEvent.Clear();
}

QV_REFLECT_TYPE(NotifyMeWhenDisabledScript, engine::Behaviour);

} // namespace qv
