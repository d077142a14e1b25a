#pragma once
// The device's notification service as it behaves on a phone, without a status bar. Scheduled
// notifications persist in <data>/device/notifications.json, as the system keeps them across
// runs; the service looks at the device clock (DeviceClock) every `pollSeconds` and shows
// whatever is due: to the listener when the app is in front, else into the tray, from which a
// test opens one as the player's tap would. A notification shown more than once moves on by
// its repeat interval. Permission is asked once and remembered; without it nothing can be
// scheduled.

#include <memory>

#include "platform/device/common/StandInAnswer.h"
#include "platform/device/notifications/LocalNotifications.h"

namespace engine {

struct NotificationsStandInSettings {
    StandInAnswer permission = StandInAnswer::After(1.f); // the system's permission dialog
    bool userGrants = true;                               // what the player answers in it
    float pollSeconds = 1.f;
};

class NotificationsStandIn : public ILocalNotifications {
public:
    explicit NotificationsStandIn(NotificationsStandInSettings settings = {});
    ~NotificationsStandIn() override;

    void RequestPermission(std::function<void(bool)> done) override;
    bool PermissionGranted() const override;
    int Schedule(const LocalNotification& notification) override;
    bool Cancel(int id) override;
    int CancelCategory(const std::string& categoryIdentifier) override;
    std::vector<LocalNotification> Scheduled() const override;
    void SetListener(NotificationListener listener) override;
    std::optional<LocalNotification> LaunchNotification() const override;
    void OnApplicationFocused(bool focused) override;

    // Scripting.
    void SetSettings(NotificationsStandInSettings settings);
    // Shown while the app was not in front, not yet opened, oldest first.
    std::vector<LocalNotification> Tray() const;
    // The player taps the tray entry with this id; false when there is none.
    bool OpenFromTray(int id);
    // Looks at the clock now instead of at the next poll.
    void Poll();

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
