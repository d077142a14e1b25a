#pragma once
// Where the game finds the phone's services. Each slot holds the service behind the interface
// the game uses; on first use an empty slot gets its stand-in, made with the settings of the
// content asset Device/DeviceStandIns (defaults when there is none). A real SDK binding is
// installed with the slot's setter before the game first asks, and the game code does not
// change. The services belong to the engine: they go with it, and nothing they scheduled
// runs afterwards.
//
// Without an engine there are no services: the getters log an error and return null.

#include <memory>
#include <mutex>

#include "platform/device/DeviceStandIns.h"
#include "platform/engine/runtime/Engine.h"

namespace engine {

class DeviceServices : public EngineServer {
public:
    static constexpr const char* StandInsResource = "Device/DeviceStandIns";

    static std::shared_ptr<IAdMediation> Ads();
    static std::shared_ptr<IEventAnalyticsSdk> EventAnalytics();
    static std::shared_ptr<IAppAnalyticsSdk> AppAnalytics();
    static std::shared_ptr<IAttributionSdk> Attribution();
    static std::shared_ptr<ISocialSdk> Social();
    static std::shared_ptr<IPurchaseService> Store();
    static std::shared_ptr<IConsentSdk> Consent();
    static std::shared_ptr<ICloudServices> Cloud();
    static std::shared_ptr<ILocalNotifications> Notifications();
    static std::shared_ptr<INetworkReachability> Reachability();
    static std::shared_ptr<IUrlOpener> Urls();
    static std::shared_ptr<IDeviceIdentity> Identity();
    static std::shared_ptr<IRemoteText> RemoteText();

    static void SetAds(std::shared_ptr<IAdMediation> service);
    static void SetEventAnalytics(std::shared_ptr<IEventAnalyticsSdk> service);
    static void SetAppAnalytics(std::shared_ptr<IAppAnalyticsSdk> service);
    static void SetAttribution(std::shared_ptr<IAttributionSdk> service);
    static void SetSocial(std::shared_ptr<ISocialSdk> service);
    static void SetStore(std::shared_ptr<IPurchaseService> service);
    static void SetConsent(std::shared_ptr<IConsentSdk> service);
    static void SetCloud(std::shared_ptr<ICloudServices> service);
    static void SetNotifications(std::shared_ptr<ILocalNotifications> service);
    static void SetReachability(std::shared_ptr<INetworkReachability> service);
    static void SetUrls(std::shared_ptr<IUrlOpener> service);
    static void SetIdentity(std::shared_ptr<IDeviceIdentity> service);
    static void SetRemoteText(std::shared_ptr<IRemoteText> service);

    // The settings stand-ins made from now on take, instead of the content asset's.
    static void UseStandInSettings(std::shared_ptr<const DeviceStandIns> settings);

    ~DeviceServices() override;

private:
    template <typename I, typename Make> static std::shared_ptr<I> Slot(std::shared_ptr<I> DeviceServices::*slot, Make make);
    template <typename I> static void Install(std::shared_ptr<I> DeviceServices::*slot, std::shared_ptr<I> service);
    std::shared_ptr<const DeviceStandIns> Settings();

    std::mutex _mutex;
    std::shared_ptr<const DeviceStandIns> _settings;
    std::shared_ptr<IAdMediation> _ads;
    std::shared_ptr<IEventAnalyticsSdk> _eventAnalytics;
    std::shared_ptr<IAppAnalyticsSdk> _appAnalytics;
    std::shared_ptr<IAttributionSdk> _attribution;
    std::shared_ptr<ISocialSdk> _social;
    std::shared_ptr<IPurchaseService> _store;
    std::shared_ptr<IConsentSdk> _consent;
    std::shared_ptr<ICloudServices> _cloud;
    std::shared_ptr<ILocalNotifications> _notifications;
    std::shared_ptr<INetworkReachability> _reachability;
    std::shared_ptr<IUrlOpener> _urls;
    std::shared_ptr<IDeviceIdentity> _identity;
    std::shared_ptr<IRemoteText> _remoteText;
};

} // namespace engine
