#pragma once
// The behaviour of one settings entry: whether it is on, what a tap does, and the notice
// of a change of its state. The concrete behaviour is chosen in the entry's configuration;
// other modules plug their own entries in through this base.

#include "platform/engine/runtime/Event.h"

namespace qv {

class CommonSettingsExtBase {
public:
    virtual ~CommonSettingsExtBase() = default;

    virtual bool State() const = 0;
    virtual void Action() = 0;

    engine::Event<bool> OnStateChanged;

    // Raises OnStateChanged with the current state, when anyone listens.
    void InvokeStateChange();
};

} // namespace qv
