#pragma once
// The device's local-notification service as a notification registrar uses it: schedule a
// category's texts at a fire date with a repeat interval and count, cancel one or a whole
// category, list what is scheduled, and hear of a notification that arrived while the app ran
// in front, or that the player opened the app from. Permission is asked once, as the platform
// wants. Answers and notices arrive on the main thread. A real binding implements this
// interface and is installed with DeviceServices::SetNotifications.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/basics/DateTime.h"
#include "platform/engine/basics/TimeSpan.h"

namespace engine {

struct LocalNotification {
    int id = 0; // given by the service when scheduled
    std::string title;
    std::string subtitle;
    std::string body;
    std::string categoryIdentifier;
    std::string data;
    bool showBadge = false;
    std::string channelName;
    std::string channelDescription;
    std::string largeIconId;
    std::string smallIconId;
    DateTime fireDate;       // device local time
    TimeSpan repeatInterval; // between showings when shown more than once
    int timesToShow = 1;     // below 2 means once
};

struct NotificationListener {
    std::function<void(const LocalNotification&)> onReceived; // arrived while the app was in front
    std::function<void(const LocalNotification&)> onOpened;   // the player opened the app from it
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // Exactly one answer follows each call.
    virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
    virtual bool PermissionGranted() const = 0;
    // The new notification's id, or 0 when the service refused it (the reason is logged).
    virtual int Schedule(const LocalNotification& notification) = 0;
    virtual bool Cancel(int id) = 0;
    // Cancels every scheduled notification of the category; returns how many.
    virtual int CancelCategory(const std::string& categoryIdentifier) = 0;
    // In fire-date order.
    virtual std::vector<LocalNotification> Scheduled() const = 0;
    virtual void SetListener(NotificationListener listener) = 0;
    // The notification the player opened the app from in this run, if any.
    virtual std::optional<LocalNotification> LaunchNotification() const = 0;
    virtual void OnApplicationFocused(bool focused) = 0;
};

} // namespace engine
