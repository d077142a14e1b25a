#pragma once
// Tells whoever asked that this object was disabled, once: subscribers are dropped after the
// notice, so a subscriber hears one disable unless it subscribes again.

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class NotifyMeWhenDisabledScript : public engine::Behaviour {
public:
    engine::Event<NotifyMeWhenDisabledScript*> OnDisableEvent;

    void OnDisable() override;
};

} // namespace qv
