/*
 * Looks up the record of a category id, hands it to whichever registrar is installed, and raises
 * that registrar's two events again as its own. Awake copies the categories first and then
 * installs the mock; InstallRegistrar can swap it later. While no registrar is installed, requests
 * are silently skipped.
 */
#include "services/notifications/NotificationManager.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Ref<NotificationManager> NotificationManager::_instance;

void NotificationManager::Awake() {
    // A second manager leaves I() pointing at a living first one, yet still sets up its own
    // categories and registrar.
    if (!_instance) _instance = this;
    dataProvider.Initialize();
    InstallRegistrar(std::make_shared<MockNotificationRegistrar>());
}

void NotificationManager::OnDestroy() { Release(); }

void NotificationManager::OnApplicationFocus(bool focused) {
    if (_notificationRegistrar) _notificationRegistrar->OnApplicationFocused(focused);
}

void NotificationManager::RegisterNotification(const std::string& categoryId, const NotificationTimeInfo& timeInfo) {
    if (_notificationRegistrar)
        _notificationRegistrar->RegisterNotification(dataProvider.GetNotificationInfo(categoryId), timeInfo);
}

void NotificationManager::ClearPushCategoryData(const std::string& categoryId) {
    if (_notificationRegistrar) _notificationRegistrar->ResetCategory(categoryId);
}

void NotificationManager::CheckAppLaunchFromPush() {
    if (_notificationRegistrar) _notificationRegistrar->CheckAppLaunchFromPush();
}

void NotificationManager::InstallRegistrar(std::shared_ptr<INotificationRegistrar> registrar) {
    Release();
    _notificationRegistrar = std::move(registrar);
    if (!_notificationRegistrar) return;
    // The registrar goes with this manager, so the handlers never outlive it.
    _launchToken = _notificationRegistrar->AppLaunchFromPushDetected.Subscribe(
        [this](const std::string& category, const std::string& data) { AppLaunchFromPushDetected(category, data); });
    _runtimeToken = _notificationRegistrar->RuntimePushDetected.Subscribe(
        [this](const std::string& category, const std::string& data) { RuntimePushDetected(category, data); });
    // Started only after both subscriptions, because Initialize can raise events at once: the mock
    // raises both, and the device registrar checks for a launch from a notification.
    _notificationRegistrar->Initialize();
}

void NotificationManager::Release() {
    if (!_notificationRegistrar) return;
    // Taken out first, so nothing reaches a registrar that is being disposed.
    auto registrar = std::move(_notificationRegistrar);
    _notificationRegistrar.reset();
    // The tokens belong to this registrar's events, so they are used up here before
    // InstallRegistrar overwrites them with the next one's.
    registrar->AppLaunchFromPushDetected.Unsubscribe(_launchToken);
    registrar->RuntimePushDetected.Unsubscribe(_runtimeToken);
    _launchToken = _runtimeToken = 0;
    registrar->Dispose();
}

QV_REFLECT_TYPE(NotificationManager, engine::Behaviour).Field("dataProvider", &NotificationManager::dataProvider);

} // namespace qv
