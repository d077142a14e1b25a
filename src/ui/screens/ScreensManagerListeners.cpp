/*
 * Turns changes of the manager's nesting index and current screen into condition refreshes: each
 * constructor subscribes a lambda that drops the new value, and each destructor removes it by its
 * token.
 */
#include "ui/screens/ScreensManagerListeners.h"

#include "ui/screens/ScreensManager.h"

namespace qv {

ScreensManagerNestingListener::ScreensManagerNestingListener(ScreensManager* manager) : _manager(manager) {
    if (_manager)
        _token = _manager->NestingIndex.OnValueChangedEvent.Subscribe([this](int) { OnConditionRefresh.Invoke(); });
}

ScreensManagerNestingListener::~ScreensManagerNestingListener() {
    // The subscribed lambda captures this, so it must leave the event before the listener is gone.
    if (_manager) _manager->NestingIndex.OnValueChangedEvent.Unsubscribe(_token);
}

ScreensManagerScreenListener::ScreensManagerScreenListener(ScreensManager* manager) : _manager(manager) {
    if (_manager)
        _token = _manager->CurrentScreen.OnValueChangedEvent.Subscribe(
            [this](engine::Ref<CanvasVisualBase>) { OnConditionRefresh.Invoke(); });
}

ScreensManagerScreenListener::~ScreensManagerScreenListener() {
    if (_manager) _manager->CurrentScreen.OnValueChangedEvent.Unsubscribe(_token);
}

} // namespace qv
