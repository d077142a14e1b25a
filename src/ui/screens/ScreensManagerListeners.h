#pragma once
// The two condition controllers of the screens manager: one refreshes the conditions that read
// the UI's nesting index, the other those that read the current screen. Each is made by the
// manager with itself as argument; the manager holds them after the values they listen to, so
// each leaves its value's event when it goes, before the value does.

#include "core/state/IConditionController.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class ScreensManager;

class ScreensManagerNestingListener : public IConditionController {
public:
    explicit ScreensManagerNestingListener(ScreensManager* manager);
    ~ScreensManagerNestingListener();
    ScreensManagerNestingListener(const ScreensManagerNestingListener&) = delete;
    ScreensManagerNestingListener& operator=(const ScreensManagerNestingListener&) = delete;
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }

private:
    ScreensManager* _manager;
    engine::SubscriptionToken _token = 0;
};

class ScreensManagerScreenListener : public IConditionController {
public:
    explicit ScreensManagerScreenListener(ScreensManager* manager);
    ~ScreensManagerScreenListener();
    ScreensManagerScreenListener(const ScreensManagerScreenListener&) = delete;
    ScreensManagerScreenListener& operator=(const ScreensManagerScreenListener&) = delete;
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }

private:
    ScreensManager* _manager;
    engine::SubscriptionToken _token = 0;
};

} // namespace qv
