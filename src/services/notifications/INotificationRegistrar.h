#pragma once
// What the notification manager needs of a notification service: schedule a category's info,
// clear a category, hear of launches from a notification and of notifications arriving while
// the app runs (both with the category id and the payload), and follow focus changes. Both
// events are raised on the main thread.

#include <string>

#include "platform/engine/runtime/Event.h"
#include "services/notifications/NotificationInfo.h"

namespace qv {

class INotificationRegistrar {
public:
    virtual ~INotificationRegistrar() = default;

    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo) = 0;
    virtual void ResetCategory(const std::string& categoryId) = 0;
    virtual void OnApplicationFocused(bool focus) = 0;
    virtual void CheckAppLaunchFromPush() = 0;

    // (categoryId, data)
    engine::Event<const std::string&, const std::string&> AppLaunchFromPushDetected;
    engine::Event<const std::string&, const std::string&> RuntimePushDetected;
};

// The registrar of a platform without notifications: schedules nothing and says so.
class MockNotificationRegistrar : public INotificationRegistrar {
public:
    void Initialize() override;
    void Dispose() override {}
    void RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo) override;
    void ResetCategory(const std::string&) override {}
    void OnApplicationFocused(bool) override {}
    void CheckAppLaunchFromPush() override {}
};

} // namespace qv
