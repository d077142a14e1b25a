#pragma once
// Schedules local notifications by category through a registrar and relays to its listeners
// that the app was opened from a notification or that one arrived while the app ran. The
// categories come from the configuration assets in its data provider. It starts with the
// registrar that schedules nothing; a platform with a notification service installs its own.

#include <memory>
#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "services/notifications/INotificationRegistrar.h"
#include "services/notifications/NotificationData.h"

namespace qv {

class NotificationManager : public engine::Behaviour {
public:
    // The first manager created, while it lives.
    static NotificationManager* I() { return _instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    void RegisterNotification(const std::string& categoryId, const NotificationTimeInfo& timeInfo);
    void ClearPushCategoryData(const std::string& categoryId);
    void CheckAppLaunchFromPush();

    // Replaces the registrar: the old one is released and disposed, the new one is started.
    void InstallRegistrar(std::shared_ptr<INotificationRegistrar> registrar);
    INotificationRegistrar* Registrar() const { return _notificationRegistrar.get(); }

    // (categoryId, data)
    engine::Event<const std::string&, const std::string&> AppLaunchFromPushDetected;
    engine::Event<const std::string&, const std::string&> RuntimePushDetected;

    NotificationDataProvider dataProvider;

private:
    void Release();

    static engine::Ref<NotificationManager> _instance;
    std::shared_ptr<INotificationRegistrar> _notificationRegistrar;
    engine::SubscriptionToken _launchToken = 0;
    engine::SubscriptionToken _runtimeToken = 0;
};

} // namespace qv
