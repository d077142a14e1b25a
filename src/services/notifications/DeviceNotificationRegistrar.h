#pragma once
// The registrar over the device's local-notification service (DeviceServices::Notifications()).
// It asks for permission when it starts, holds what is scheduled before the player answered
// (bounded, dropped with a warning when the answer is no or never comes) and reports a launch
// from a notification once per notification. Every answer and notice of the service is handled
// on the main thread and only while the registrar lives and is not disposed.

#include <memory>
#include <optional>
#include <vector>

#include "platform/device/notifications/LocalNotifications.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "services/notifications/INotificationRegistrar.h"

namespace qv {

class DeviceNotificationRegistrar : public INotificationRegistrar {
public:
    // Held until the player answers the permission dialog; later ones are dropped.
    static constexpr std::size_t MaxPending = 32;
    // The longest wait for that answer, in real seconds.
    static constexpr double PermissionTimeoutSeconds = 120;

    // Without a service every request is logged and dropped.
    explicit DeviceNotificationRegistrar(std::shared_ptr<engine::ILocalNotifications> service);

    void Initialize() override;
    void Dispose() override;
    void RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo) override;
    void ResetCategory(const std::string& categoryId) override;
    void OnApplicationFocused(bool focus) override;
    void CheckAppLaunchFromPush() override;

    static engine::LocalNotification ToLocalNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo);

private:
    void AskPermission();
    void OnPermission(bool granted);
    void ReportLaunch(const engine::LocalNotification& notification);
    void Schedule(const engine::LocalNotification& notification);
    bool Usable(const char* what) const;

    std::shared_ptr<engine::ILocalNotifications> _service;
    engine::AnswerHandle _answers;
    std::vector<engine::LocalNotification> _pending;
    bool _asking = false;
    int _ask = 0; // which ask a time-out belongs to
    bool _warnedFull = false;
    bool _disposed = false;
    std::optional<int> _reportedLaunchId;
};

} // namespace qv
