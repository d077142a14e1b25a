/*
 * Turns category records into device notifications and hands them to the service, at once when
 * permission is granted and otherwise through a waiting list. RegisterNotification fills that list
 * and starts an ask; OnPermission empties it, scheduling or dropping what it held. Launches found
 * by CheckAppLaunchFromPush and opens reported by the listener meet in ReportLaunch, which raises
 * the event. Dispose is final, as nothing resets the flag it sets.
 */
#include "services/notifications/DeviceNotificationRegistrar.h"

#include <algorithm>

#include "platform/engine/basics/Log.h"

namespace qv {

namespace {
constexpr const char* Tag = "Notifications: ";
}

DeviceNotificationRegistrar::DeviceNotificationRegistrar(std::shared_ptr<engine::ILocalNotifications> service)
    : _service(std::move(service)) {}

engine::LocalNotification DeviceNotificationRegistrar::ToLocalNotification(const NotificationInfo& info,
                                                                           const NotificationTimeInfo& timeInfo) {
    engine::LocalNotification n;
    n.title = info.Title;
    n.subtitle = info.Subtitle;
    n.body = info.Body;
    n.categoryIdentifier = info.CategoryIdentifier;
    n.data = info.Data;
    n.showBadge = info.ShowBadge;
    n.channelName = info.ChannelName;
    n.channelDescription = info.ChannelDescription;
    n.largeIconId = info.LargeIconId;
    n.smallIconId = info.SmallIconId;
    // The device fires by its local clock; a universal time is moved onto it.
    const engine::DateTime fire =
        timeInfo.FireDate.Kind() == engine::DateTimeKind::Utc ? timeInfo.FireDate.ToLocalTime() : timeInfo.FireDate;
    // Rebuilding from the ticks marks the result as local without shifting it again. On a device
    // at UTC+2, 12:00 UTC was moved to 14:00 above and stays 14:00 here, while a local 12:00 stays
    // 12:00.
    n.fireDate = engine::DateTime(fire.Ticks(), engine::DateTimeKind::Local);
    n.repeatInterval = timeInfo.RepeatInterval;
    // The NotificationTimeInfo constructor already raises low counts, but the field is public and
    // can be set directly: 0 or -3 becomes 1 here.
    n.timesToShow = std::max(1, timeInfo.TimesToShowCount);
    return n;
}

// The argument names the refused action and starts the log text, as in "scheduling after the
// registrar was disposed". Disposal only warns, while a missing service is logged as an error.
bool DeviceNotificationRegistrar::Usable(const char* what) const {
    if (_disposed) {
        engine::Log::Warning(std::string(Tag) + what + " after the registrar was disposed");
        return false;
    }
    if (!_service) {
        engine::Log::Error(std::string(Tag) + what + " without a notification service");
        return false;
    }
    return true;
}

void DeviceNotificationRegistrar::Initialize() {
    if (!Usable("started")) return;
    engine::NotificationListener listener;
    listener.onReceived = engine::AnswerOnMainThread(_answers.Handle(), [this](const engine::LocalNotification& n) {
        RuntimePushDetected(n.categoryIdentifier, n.data);
    });
    listener.onOpened = engine::AnswerOnMainThread(_answers.Handle(),
                                                   [this](const engine::LocalNotification& n) { ReportLaunch(n); });
    _service->SetListener(std::move(listener));
    if (!_service->PermissionGranted()) AskPermission();
    CheckAppLaunchFromPush();
}

void DeviceNotificationRegistrar::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Revoked before the listener is cleared, so an answer already on its way to the main thread
    // does not run on a disposed registrar.
    _answers.Revoke();
    if (_service) _service->SetListener({});
    if (!_pending.empty())
        engine::Log::Warning(std::string(Tag) + std::to_string(_pending.size()) +
                             " notification(s) waiting for permission were dropped with the registrar");
    _pending.clear();
}

void DeviceNotificationRegistrar::AskPermission() {
    // Requests made while the dialog is open join the waiting list and share its one answer.
    if (_asking) return;
    _asking = true;
    // Tells this ask from later ones. If ask 1 times out and a new request starts ask 2, a late
    // answer to ask 1 finds _ask at 2 and is ignored. An answer that comes after the time-out with
    // no new ask is stopped by _asking being false.
    const int ask = ++_ask;
    _service->RequestPermission(
        engine::AnswerOnMainThread(_answers.Handle(), [this, ask](bool granted) {
            if (ask == _ask && _asking) OnPermission(granted);
        }));
    const std::weak_ptr<const void> alive = _answers.Handle();
    engine::MainThread::PostAfter(PermissionTimeoutSeconds, [this, alive, ask] {
        if (alive.expired() || ask != _ask || !_asking) return;
        engine::Log::Warning(std::string(Tag) + "the permission dialog gave no answer in time");
        OnPermission(false);
    });
}

void DeviceNotificationRegistrar::OnPermission(bool granted) {
    _asking = false;
    _warnedFull = false;
    // Moved out before the loop, so the member list is already empty and ready for the next ask
    // while these are scheduled.
    auto pending = std::move(_pending);
    _pending.clear();
    if (!granted) {
        if (!pending.empty())
            engine::Log::Warning(std::string(Tag) + "not permitted: " + std::to_string(pending.size()) +
                                 " notification(s) were not scheduled");
        return;
    }
    for (const auto& n : pending) Schedule(n);
}

void DeviceNotificationRegistrar::Schedule(const engine::LocalNotification& notification) {
    // The service logs why it refuses one.
    _service->Schedule(notification);
}

void DeviceNotificationRegistrar::RegisterNotification(const NotificationInfo& info,
                                                       const NotificationTimeInfo& timeInfo) {
    if (!Usable("scheduling")) return;
    if (info.CategoryIdentifier.empty()) {
        // It could never be cleared again.
        engine::Log::Error(std::string(Tag) + "a notification without a category is not scheduled");
        return;
    }
    // Converted before permission is checked, so a waiting notification keeps the fire date worked
    // out now, however long the dialog stays open.
    const engine::LocalNotification notification = ToLocalNotification(info, timeInfo);
    if (_service->PermissionGranted()) {
        Schedule(notification);
        return;
    }
    // With 32 already waiting, the 33rd is dropped. The flag limits the warning to one until
    // OnPermission clears it.
    if (_pending.size() >= MaxPending) {
        if (!_warnedFull)
            engine::Log::Warning(std::string(Tag) + "too many notifications wait for permission; dropping \"" +
                                 info.CategoryIdentifier + "\" and later ones");
        _warnedFull = true;
        return;
    }
    _pending.push_back(notification);
    AskPermission();
}

void DeviceNotificationRegistrar::ResetCategory(const std::string& categoryId) {
    if (!Usable("clearing a category")) return;
    // Waiting ones must go too, or a later grant would schedule a category that was just cleared.
    std::erase_if(_pending, [&](const engine::LocalNotification& n) { return n.categoryIdentifier == categoryId; });
    _service->CancelCategory(categoryId);
}

void DeviceNotificationRegistrar::OnApplicationFocused(bool focus) {
    if (_disposed || !_service) return;
    _service->OnApplicationFocused(focus);
}

void DeviceNotificationRegistrar::CheckAppLaunchFromPush() {
    if (_disposed || !_service) return;
    if (auto launch = _service->LaunchNotification()) ReportLaunch(*launch);
}

void DeviceNotificationRegistrar::ReportLaunch(const engine::LocalNotification& notification) {
    // The check and the service's own notice may both bring the same launch.
    if (notification.id == _reportedLaunchId) return;
    // Stored before the event is raised, so a handler that runs the launch check again does not
    // get the same launch twice.
    _reportedLaunchId = notification.id;
    AppLaunchFromPushDetected(notification.categoryIdentifier, notification.data);
}

} // namespace qv
