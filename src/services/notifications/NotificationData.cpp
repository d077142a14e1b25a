/*
 * Copies the authored category assets into plain records and finds them by category id.
 * NotificationDataProvider::Initialize must run before a lookup, because GetNotificationInfo reads
 * only the copied list. A change made to an asset afterwards is not seen until Initialize runs
 * again.
 */
#include "services/notifications/NotificationData.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

NotificationInfo NotificationData::GetInfo() const {
    // Values are matched to NotificationInfo by position, and ten of the eleven are strings, so a
    // swapped pair would still compile. Keep this order equal to the struct's.
    return {notificationId, title,       subtitle,           body,        categoryIdentifier, data,
            showBadge,      channelName, channelDescription, largeIconId, smallIconId};
}

void NotificationDataProvider::Initialize() {
    // Cleared so that a repeated call rebuilds the list instead of doubling it.
    LocalCategoriesInfo.clear();
    for (const auto& category : localCategories) {
        // A list entry whose asset is missing was already reported by the loader; it files nothing.
        if (category) LocalCategoriesInfo.push_back(category->GetInfo());
    }
}

NotificationInfo NotificationDataProvider::GetNotificationInfo(const std::string& categoryId) const {
    for (const auto& info : LocalCategoriesInfo)
        if (info.CategoryIdentifier == categoryId) return info;
    engine::Log::Warning("Trying to find category: " + categoryId + " that doesn't exist in config");
    // The empty record has no CategoryIdentifier, and DeviceNotificationRegistrar refuses such a
    // record, so an unknown category is not scheduled there.
    return {};
}

QV_REFLECT_TYPE(NotificationData, engine::ScriptableObject)
    .Field("notificationId", &NotificationData::notificationId)
    .Field("title", &NotificationData::title)
    .Field("subtitle", &NotificationData::subtitle)
    .Field("body", &NotificationData::body)
    .Field("categoryIdentifier", &NotificationData::categoryIdentifier)
    .Field("data", &NotificationData::data)
    .Field("showBadge", &NotificationData::showBadge)
    .Field("channelName", &NotificationData::channelName)
    .Field("channelDescription", &NotificationData::channelDescription)
    .Field("largeIconId", &NotificationData::largeIconId)
    .Field("smallIconId", &NotificationData::smallIconId);

QV_REFLECT_RECORD(NotificationDataProvider).Field("localCategories", &NotificationDataProvider::localCategories);

} // namespace qv
