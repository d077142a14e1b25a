#include "platform/device/DeviceServices.h"

#include "platform/assets/Resources.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

// The strings are the section names in the content asset, so each must stay in step with the
// authored file, whatever the member is called.
QV_REFLECT_TYPE(DeviceStandIns, ScriptableObject)
    .Field("ads", &DeviceStandIns::ads)
    .Field("eventAnalytics", &DeviceStandIns::eventAnalytics)
    .Field("appAnalytics", &DeviceStandIns::appAnalytics)
    .Field("attribution", &DeviceStandIns::attribution)
    .Field("social", &DeviceStandIns::social)
    .Field("store", &DeviceStandIns::store)
    .Field("consent", &DeviceStandIns::consent)
    .Field("cloud", &DeviceStandIns::cloud)
    .Field("notifications", &DeviceStandIns::notifications)
    .Field("reachability", &DeviceStandIns::reachability)
    .Field("urls", &DeviceStandIns::urls)
    .Field("identity", &DeviceStandIns::identity)
    .Field("remoteText", &DeviceStandIns::remoteText);

namespace {
// Application::OpenURL reaches the phone's URL opener through its slot, so an installed binding
// or the stand-in answers it. The engine library is linked whole, so this is always in place.
[[maybe_unused]] const bool g_urlOpenerInstalled = [] {
    // Registered during static initialisation, before any engine exists, so the slot is looked up
    // on each call; that also lets a later SetUrls take effect.
    Application::SetUrlOpener([](const std::string& url) {
        const auto urls = DeviceServices::Urls();
        // Without an engine Urls returns null, and the open is reported as failed.
        return urls && urls->Open(url);
    });
    return true;
}();
} // namespace

DeviceServices::~DeviceServices() = default;

// Lock held.
std::shared_ptr<const DeviceStandIns> DeviceServices::Settings() {
    // Whatever is cached wins, so settings from UseStandInSettings keep the content asset from
    // being loaded at all.
    if (_settings) return _settings;
    _settings = Resources::Load<DeviceStandIns>(StandInsResource);
    if (!_settings) {
        Log::Info(std::string("Device: no ") + StandInsResource + " in the content; the stand-ins take their defaults");
        // The defaults are cached as well, so the missing asset is looked for and logged once, not
        // for each service.
        _settings = std::make_shared<DeviceStandIns>();
    }
    return _settings;
}

template <typename I, typename Make>
std::shared_ptr<I> DeviceServices::Slot(std::shared_ptr<I> DeviceServices::*slot, Make make) {
    if (!Engine::Exists()) {
        Log::Error("Device: a service was asked for without an engine");
        return nullptr;
    }
    auto& self = Engine::Get().Server<DeviceServices>();
    std::lock_guard lock(self._mutex);
    auto& service = self.*slot;
    if (!service) service = make(*self.Settings());
    return service;
}

template <typename I> void DeviceServices::Install(std::shared_ptr<I> DeviceServices::*slot, std::shared_ptr<I> service) {
    if (!Engine::Exists()) {
        Log::Error("Device: a service was installed without an engine");
        return;
    }
    auto& self = Engine::Get().Server<DeviceServices>();
    std::shared_ptr<I> previous; // released outside the lock
    // Locals are destroyed in reverse order, so the lock is released before previous. Declared the
    // other way round, the old service's destructor would run under the mutex and deadlock if it
    // called a getter.
    std::lock_guard lock(self._mutex);
    previous = std::move(self.*slot);
    self.*slot = std::move(service);
}

// Each getter passes its factory only the section of the settings that belongs to its service.
std::shared_ptr<IAdMediation> DeviceServices::Ads() {
    return Slot(&DeviceServices::_ads, [](const DeviceStandIns& s) { return std::make_shared<AdMediationStandIn>(s.ads); });
}
std::shared_ptr<IEventAnalyticsSdk> DeviceServices::EventAnalytics() {
    return Slot(&DeviceServices::_eventAnalytics,
                [](const DeviceStandIns& s) { return std::make_shared<EventAnalyticsStandIn>(s.eventAnalytics); });
}
std::shared_ptr<IAppAnalyticsSdk> DeviceServices::AppAnalytics() {
    return Slot(&DeviceServices::_appAnalytics,
                [](const DeviceStandIns& s) { return std::make_shared<AppAnalyticsStandIn>(s.appAnalytics); });
}
std::shared_ptr<IAttributionSdk> DeviceServices::Attribution() {
    return Slot(&DeviceServices::_attribution,
                [](const DeviceStandIns& s) { return std::make_shared<AttributionStandIn>(s.attribution); });
}
std::shared_ptr<ISocialSdk> DeviceServices::Social() {
    return Slot(&DeviceServices::_social, [](const DeviceStandIns& s) { return std::make_shared<SocialStandIn>(s.social); });
}
std::shared_ptr<IPurchaseService> DeviceServices::Store() {
    return Slot(&DeviceServices::_store, [](const DeviceStandIns& s) {
        std::vector<CatalogueProduct> products;
        if (auto catalogue = Resources::Load<StoreCatalogue>(s.store.catalogue))
            products = catalogue->products;
        else
            Log::Error("Device: the store catalogue '" + s.store.catalogue + "' is not in the content; the store sells nothing");
        return std::make_shared<PurchaseServiceStandIn>(std::move(products), s.store);
    });
}
std::shared_ptr<IConsentSdk> DeviceServices::Consent() {
    return Slot(&DeviceServices::_consent, [](const DeviceStandIns& s) { return std::make_shared<ConsentStandIn>(s.consent); });
}
std::shared_ptr<ICloudServices> DeviceServices::Cloud() {
    return Slot(&DeviceServices::_cloud, [](const DeviceStandIns& s) { return std::make_shared<CloudServicesStandIn>(s.cloud); });
}
std::shared_ptr<ILocalNotifications> DeviceServices::Notifications() {
    return Slot(&DeviceServices::_notifications,
                [](const DeviceStandIns& s) { return std::make_shared<NotificationsStandIn>(s.notifications); });
}
std::shared_ptr<INetworkReachability> DeviceServices::Reachability() {
    return Slot(&DeviceServices::_reachability,
                [](const DeviceStandIns& s) { return std::make_shared<ReachabilityStandIn>(s.reachability); });
}
std::shared_ptr<IUrlOpener> DeviceServices::Urls() {
    return Slot(&DeviceServices::_urls, [](const DeviceStandIns& s) { return std::make_shared<UrlOpenerStandIn>(s.urls); });
}
std::shared_ptr<IDeviceIdentity> DeviceServices::Identity() {
    return Slot(&DeviceServices::_identity,
                [](const DeviceStandIns& s) { return std::make_shared<IdentityStandIn>(s.identity); });
}
// The default here is HttpTextClient, configured from the remoteText section like the others.
std::shared_ptr<IRemoteText> DeviceServices::RemoteText() {
    return Slot(&DeviceServices::_remoteText,
                [](const DeviceStandIns& s) { return std::make_shared<HttpTextClient>(s.remoteText); });
}

// The setters differ only in their slot; each passes on its reference with std::move, so the slot
// takes it over without another count.
void DeviceServices::SetAds(std::shared_ptr<IAdMediation> s) { Install(&DeviceServices::_ads, std::move(s)); }
void DeviceServices::SetEventAnalytics(std::shared_ptr<IEventAnalyticsSdk> s) { Install(&DeviceServices::_eventAnalytics, std::move(s)); }
void DeviceServices::SetAppAnalytics(std::shared_ptr<IAppAnalyticsSdk> s) { Install(&DeviceServices::_appAnalytics, std::move(s)); }
void DeviceServices::SetAttribution(std::shared_ptr<IAttributionSdk> s) { Install(&DeviceServices::_attribution, std::move(s)); }
void DeviceServices::SetSocial(std::shared_ptr<ISocialSdk> s) { Install(&DeviceServices::_social, std::move(s)); }
void DeviceServices::SetStore(std::shared_ptr<IPurchaseService> s) { Install(&DeviceServices::_store, std::move(s)); }
void DeviceServices::SetConsent(std::shared_ptr<IConsentSdk> s) { Install(&DeviceServices::_consent, std::move(s)); }
void DeviceServices::SetCloud(std::shared_ptr<ICloudServices> s) { Install(&DeviceServices::_cloud, std::move(s)); }
void DeviceServices::SetNotifications(std::shared_ptr<ILocalNotifications> s) { Install(&DeviceServices::_notifications, std::move(s)); }
void DeviceServices::SetReachability(std::shared_ptr<INetworkReachability> s) { Install(&DeviceServices::_reachability, std::move(s)); }
void DeviceServices::SetUrls(std::shared_ptr<IUrlOpener> s) { Install(&DeviceServices::_urls, std::move(s)); }
void DeviceServices::SetIdentity(std::shared_ptr<IDeviceIdentity> s) { Install(&DeviceServices::_identity, std::move(s)); }
void DeviceServices::SetRemoteText(std::shared_ptr<IRemoteText> s) { Install(&DeviceServices::_remoteText, std::move(s)); }

void DeviceServices::UseStandInSettings(std::shared_ptr<const DeviceStandIns> settings) {
    if (!Engine::Exists()) {
        Log::Error("Device: stand-in settings were given without an engine");
        return;
    }
    auto& self = Engine::Get().Server<DeviceServices>();
    std::lock_guard lock(self._mutex);
    self._settings = std::move(settings);
}

} // namespace engine
