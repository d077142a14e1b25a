#pragma once
// The click wiring the skin screens share.

#include "platform/ui/controls/Button.h"

namespace qv {

// Subscribes (or unsubscribes) a member handler to a button's click; nothing without a button.
template <typename T> void ListenClick(engine::Button* button, T* owner, void (T::*handler)(), bool isListening) {
    if (!button) return;
    if (isListening)
        button->onClick.Subscribe(owner, handler);
    else
        button->onClick.Unsubscribe(owner, handler);
}

} // namespace qv
