#pragma once
// The two condition controllers of the screens manager: one refreshes the conditions that read
// the UI's nesting index, the other those that read the current screen. Each is made by the
// manager with itself as argument and lives as long as the manager.

#include "core/state/IConditionController.h"
#include "platform/engine/Event.h"

namespace qv {

class ScreensManager;

class ScreensManagerNestingListener : public IConditionController {
public:
    explicit ScreensManagerNestingListener(ScreensManager* manager);
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }
};

class ScreensManagerScreenListener : public IConditionController {
public:
    explicit ScreensManagerScreenListener(ScreensManager* manager);
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }
};

} // namespace qv
