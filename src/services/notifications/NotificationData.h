#pragma once
// The configuration asset of one notification category, as designers author it.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "services/notifications/NotificationInfo.h"

namespace qv {

class NotificationData : public engine::ScriptableObject {
public:
    NotificationInfo GetInfo() const;

    std::string notificationId;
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
};

// The categories a notification manager knows, looked up by category id.
class NotificationDataProvider {
public:
    void Initialize();
    // An empty record (with a warning) for a category the configuration lacks.
    NotificationInfo GetNotificationInfo(const std::string& categoryId) const;

    std::vector<std::shared_ptr<NotificationData>> localCategories;
    std::vector<NotificationInfo> LocalCategoriesInfo;
};

} // namespace qv
