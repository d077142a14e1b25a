#include "ui/screens/ScreensManagerListeners.h"

#include "ui/screens/ScreensManager.h"

namespace qv {

// The manager owns both listeners, so their subscriptions end with it.
ScreensManagerNestingListener::ScreensManagerNestingListener(ScreensManager* manager) {
    if (manager) manager->NestingIndex.OnValueChangedEvent.Subscribe([this](int) { OnConditionRefresh.Invoke(); });
}

ScreensManagerScreenListener::ScreensManagerScreenListener(ScreensManager* manager) {
    if (manager)
        manager->CurrentScreen.OnValueChangedEvent.Subscribe(
            [this](engine::Ref<CanvasVisualBase>) { OnConditionRefresh.Invoke(); });
}

} // namespace qv
