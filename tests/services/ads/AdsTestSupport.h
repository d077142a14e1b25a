/*
 * Lets an ad test play the part of the network. The fixture puts a ScriptedNetwork behind
 * ScriptedSettings and a configuration; Started hands that to AdvertisementManager and reports the
 * network as ready. The test then sets the readiness flags, asks the manager for an ad and calls
 * Answer to end it, while RecordingAnalytics keeps the resulting events. Static manager state is
 * reset before and after each test.
 */
#pragma once
// What the advertising tests share: a network whose answers the test gives, settings that make
// it, an analytics service that records what it was sent, and a fixture with a headless engine
// and the manager's class-wide state reset.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/CommonStatisticsManagerData.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemStandIns.h"
#include "platform/render/Screen.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/EngineFixture.h"

namespace qvtest {

// Nothing happens here by itself: loads and banner calls are only counted, and start-up and shows
// keep their callback until the test uses it. Loading does not make an ad ready; a test sets the
// flag for that.
class ScriptedNetwork : public qv::AdvertisementImplemantationBase {
public:
    bool IsVideoReady() const override { return videoReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsBannerReady() const override { return bannerReady; }
    bool IsRewardedVideoClicked() const override { return clicked; }
    bool IsInterstitialClicked() const override { return clicked; }
    void Initialize(const std::shared_ptr<qv::AdvertisementSettingsBase>&, std::function<void(bool)> callback) override {
        // Kept and not called, so the test decides when the start is reported, with which result,
        // or whether it is reported at all. An empty function means the network was never started.
        initialize = std::move(callback);
    }
    void BannerInitialize() override { ++bannerInitializations; }
    void ShowVideo(std::function<void(bool)> callback, const std::string& placement) override {
        placements.push_back(placement);
        // Videos and interstitials share this one slot; a second show before Answer replaces the
        // first callback.
        pending = std::move(callback);
    }
    void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) override {
        placements.push_back(placement);
        pending = std::move(callback);
    }
    void ShowBanner(const std::string&) override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    void LoadVideo() override { ++videoLoads; }
    void LoadInterstitial() override { ++interstitialLoads; }
    void LoadBanner() override { ++bannerLoads; }

    void Answer(bool isSuccess) {
        // The callback leaves the slot before it runs, so it may start another ad whose own
        // callback then stays pending. The explicit null is needed because a moved-from
        // std::function has no specified content. With nothing pending, Answer does nothing.
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(isSuccess);
    }

    // One clicked flag serves both kinds of ad. All flags start false, so a test has to make an ad
    // ready before it can be shown.
    bool videoReady = false, interstitialReady = false, bannerReady = false, clicked = false;
    std::function<void(bool)> initialize;
    std::function<void(bool)> pending;
    std::vector<std::string> placements;
    int videoLoads = 0, interstitialLoads = 0, bannerLoads = 0, bannerShows = 0, bannerHides = 0;
    int bannerInitializations = 0;
};

class ScriptedSettings : public qv::AdvertisementSettingsBase {
public:
    std::shared_ptr<qv::AdvertisementImplemantationBase> network;

protected:
    // Hands out the object the fixture holds, not a new one, so the test and the manager work on
    // the same network.
    std::shared_ptr<qv::AdvertisementImplemantationBase> NewImplementation() override { return network; }
};

struct SentEvent {
    std::string name;
    qv::AnalyticsParameters parameters;
    std::string Text(const std::string& key) const {
        const qv::AnalyticsValue* value = parameters.Find(key);
        // The marker sets a parameter that was not sent apart from one sent with empty text.
        return value ? qv::AnalyticsParameters::ToText(*value) : "<none>";
    }
};

class RecordingAnalytics : public qv::IAnalyticsImplementation {
public:
    explicit RecordingAnalytics(qv::AnalyticsType type = qv::AnalyticsType::Appmetrica) : _type(type) {}
    qv::AnalyticsType Type() const override { return _type; }
    // Stored with no parameters, so both kinds of event share one list in the order they were
    // sent.
    void SendEvent(const std::string& name) override { events.push_back({name, {}}); }
    void SendEvent(const std::string& name, const qv::AnalyticsParameters& parameters) override {
        events.push_back({name, parameters});
    }
    void SendAdRevenue(const qv::AnalyticsAdRevenueInfo& info) override { revenues.push_back(info); }

    // The pointers lead into events and are valid only until another event is added or the list is
    // cleared; call it again after further manager calls.
    std::vector<const SentEvent*> Named(const std::string& name) const {
        std::vector<const SentEvent*> found;
        for (const auto& e : events)
            if (e.name == name) found.push_back(&e);
        return found;
    }

    std::vector<SentEvent> events;
    std::vector<qv::AnalyticsAdRevenueInfo> revenues;

private:
    qv::AnalyticsType _type;
};

class AdsFixture : public EngineFixture {
protected:
    void SetUp() override {
        // Runs before the engine starts, so nothing created during start-up can see the state of
        // an earlier test.
        ResetStatics();
        EngineFixture::SetUp();
        analytics = std::make_shared<RecordingAnalytics>();
        // Added before a test creates the ad manager, so that events sent during the manager's
        // creation are recorded too.
        qv::AnalyticsManager::Instance()->AddImplementation(analytics);
        settings = std::make_shared<ScriptedSettings>();
        network = std::make_shared<ScriptedNetwork>();
        settings->network = network;
        settings->BannerLoadingDelay = 1;
        config = std::make_shared<qv::AdvertisementManagerConfig>();
        config->_platformSettings._android = settings;
    }
    void TearDown() override {
        // The engine goes down first, while the configuration is still set; the statics are
        // cleared after it.
        EngineFixture::TearDown();
        ResetStatics();
    }
    static void ResetStatics() {
        qv::AdvertisementManager::Config.reset();
        // Tests subscribe lambdas that refer to their local variables, and such a listener must
        // not outlive its test.
        qv::AdvertisementManager::OnStaticInitialized.Clear();
        qv::AdvertisementManagerSaveData::IsAdsDisabled = false;
        qv::CommonStatisticsManagerData::LastAdType = qv::AdType::None;
        qv::CommonStatisticsManagerData::LastAdPlacement.clear();
    }
    // The manager on the test's configuration, its network started and reported ready.
    qv::AdvertisementManager* Started() {
        // The configuration must be in place before Instance first creates the manager.
        qv::AdvertisementManager::Config = config;
        qv::AdvertisementManager* ads = qv::AdvertisementManager::Instance();
        ads->StartNetwork();
        if (network->initialize) network->initialize(true);
        return ads;
    }
    // Converts to frames at 60 a second. Adding 0.5 rounds to the nearest frame, so that 5.1 s
    // gives 306 even if the float product falls just below it.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    void SetReachable(bool reachable) {
        auto stand = std::dynamic_pointer_cast<engine::ReachabilityStandIn>(engine::DeviceServices::Reachability());
        // A failed assertion leaves only this helper; the calling test goes on with the
        // reachability unchanged.
        ASSERT_NE(stand, nullptr);
        stand->Set(reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                             : engine::NetworkReachability::NotReachable);
    }

    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<ScriptedSettings> settings;
    std::shared_ptr<ScriptedNetwork> network;
    std::shared_ptr<qv::AdvertisementManagerConfig> config;
};

} // namespace qvtest
