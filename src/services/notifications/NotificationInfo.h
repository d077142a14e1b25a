#pragma once
// What a local notification shows and how it is filed: the texts of one category, its payload,
// and the Android channel and icons it uses.

#include <string>

#include "platform/engine/basics/DateTime.h"
#include "platform/engine/basics/TimeSpan.h"

namespace qv {

struct NotificationInfo {
    std::string NotificationId;
    std::string Title;
    std::string Subtitle;
    std::string Body;
    std::string CategoryIdentifier;
    std::string Data;
    bool ShowBadge = false;
    std::string ChannelName;
    std::string ChannelDescription;
    std::string LargeIconId;
    std::string SmallIconId;
};

// When a notification fires and how often it shows again.
struct NotificationTimeInfo {
    NotificationTimeInfo() = default;
    NotificationTimeInfo(engine::DateTime fireDate, int timesToShow, engine::TimeSpan repeatInterval)
        : FireDate(fireDate), RepeatInterval(repeatInterval), TimesToShowCount(timesToShow < 2 ? 1 : timesToShow) {}

    engine::DateTime FireDate;
    engine::TimeSpan RepeatInterval;
    int TimesToShowCount = 1;
};

} // namespace qv
