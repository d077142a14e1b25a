/*
 * Replaces scheduling with an error in the log, and on start raises both events once with an empty
 * category and payload.
 */
#include "platform/engine/basics/Log.h"
#include "services/notifications/INotificationRegistrar.h"

namespace qv {

void MockNotificationRegistrar::Initialize() {
    AppLaunchFromPushDetected("", "");
    RuntimePushDetected("", "");
}

void MockNotificationRegistrar::RegisterNotification(const NotificationInfo&, const NotificationTimeInfo&) {
    engine::Log::Error("NOTIFICATIONS WORK ONLY ON IOS AND ANDROID");
}

} // namespace qv
