#pragma once
// How the device stand-ins behave in a run, authored in content at Resources/Device/DeviceStandIns
// (one section per service; a missing section or field keeps the stand-in's default). Tests
// and tools script the stand-ins further through their own calls.

#include "platform/assets/Asset.h"
#include "platform/device/ads/AdMediationStandIn.h"
#include "platform/device/analytics/AppAnalyticsStandIn.h"
#include "platform/device/analytics/AttributionStandIn.h"
#include "platform/device/analytics/EventAnalyticsStandIn.h"
#include "platform/device/analytics/SocialStandIn.h"
#include "platform/device/consent/ConsentStandIn.h"
#include "platform/device/notifications/NotificationsStandIn.h"
#include "platform/device/store/PurchaseServiceStandIn.h"
#include "platform/device/system/SystemStandIns.h"
#include "platform/device/web/HttpTextClient.h"

namespace engine {

class DeviceStandIns : public ScriptableObject {
public:
    AdMediationStandInSettings ads;
    EventAnalyticsStandInSettings eventAnalytics;
    AppAnalyticsStandInSettings appAnalytics;
    AttributionStandInSettings attribution;
    SocialStandInSettings social;
    PurchaseServiceStandInSettings store;
    ConsentStandInSettings consent;
    CloudServicesStandInSettings cloud;
    NotificationsStandInSettings notifications;
    ReachabilityStandInSettings reachability;
    UrlOpenerStandInSettings urls;
    IdentityStandInSettings identity;
    HttpTextClientSettings remoteText;
};

} // namespace engine
