/*
 * Checks how the device services are handed out: one is made on first request from the content
 * pack's settings, can be replaced by an installed binding, and is released with the engine. The
 * fixture brings up the engine and then opens the game's content, and takes both down in reverse.
 * Log captures count what is logged after they are made, so where a test creates one decides which
 * calls it judges.
 */
#include <gtest/gtest.h>

#include "platform/assets/Content.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemStandIns.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "DeviceFixture.h"

using namespace engine;

namespace {

// The game's own content pack, as the executable opens it.
class DeviceServicesTest : public qvtest::DeviceFixture {
protected:
    void SetUp() override {
        qvtest::DeviceFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Content::Open(std::string(QV_FIXTURES_DIR) + "/../../content", error)) << error;
    }
    void TearDown() override {
        qvtest::DeviceFixture::TearDown();
        Content::Close();
    }
};

TEST_F(DeviceServicesTest, StandInsAreMadeOnFirstUseFromTheContentsSettings) {
    LogCapture capture;
    auto store = DeviceServices::Store();
    ASSERT_TRUE(store);
    EXPECT_EQ(DeviceServices::Store(), store) << "one service per engine";
    bool initialized = false;
    StoreListener listener;
    listener.onInitialized = [&] { initialized = true; };
    store->Initialize({{"no_ads", ProductType::NonConsumable}, {"coins_small", ProductType::Consumable}}, listener);
    Seconds(1.1); // the content's initialisation delay
    ASSERT_TRUE(initialized);
    auto noAds = store->WithId("no_ads");
    ASSERT_TRUE(noAds && noAds->hasMetadata);
    EXPECT_EQ(noAds->metadata.localizedPriceString, "$4.99");
    EXPECT_EQ(noAds->metadata.isoCurrencyCode, "USD");

    auto consent = DeviceServices::Consent();
    ASSERT_TRUE(consent);
    EXPECT_TRUE(consent->CallbacksOffMainThread());
    EXPECT_TRUE(DeviceServices::Ads()->CallbacksOffMainThread());
    EXPECT_EQ(DeviceServices::Reachability()->Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(DeviceServices::Urls()->Open("https://example.org"));
    EXPECT_TRUE(DeviceServices::EventAnalytics() && DeviceServices::AppAnalytics() && DeviceServices::Attribution() &&
                DeviceServices::Social() && DeviceServices::Cloud() && DeviceServices::Notifications() &&
                DeviceServices::Identity() && DeviceServices::RemoteText());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "the content pack's settings read cleanly";
}

class FixedReachability : public INetworkReachability {
public:
    NetworkReachability Current() const override { return NetworkReachability::NotReachable; }
};

TEST_F(DeviceServicesTest, AnInstalledBindingReplacesTheStandInAndServicesGoWithTheEngine) {
    DeviceServices::SetReachability(std::make_shared<FixedReachability>());
    EXPECT_EQ(DeviceServices::Reachability()->Current(), NetworkReachability::NotReachable);

    auto settings = std::make_shared<DeviceStandIns>();
    settings->urls.handledSchemes = {"https"};
    DeviceServices::UseStandInSettings(settings);
    EXPECT_FALSE(DeviceServices::Urls()->Open("mailto:someone@example.org"));

    // A weak pointer does not keep the service alive. Still valid on the next line, it shows that
    // someone else owns the service; expired after the reset, it shows that the owner let go along
    // with the engine.
    std::weak_ptr<IPurchaseService> store = DeviceServices::Store();
    EXPECT_FALSE(store.expired());
    engine.reset();
    EXPECT_TRUE(store.expired());
    LogCapture capture;
    EXPECT_FALSE(DeviceServices::Consent());
    EXPECT_EQ(capture.Count(LogLevel::Error, "without an engine"), 1);
}

class RecordingUrls : public IUrlOpener {
public:
    std::vector<std::string> asked;
    bool Open(const std::string& url) override {
        asked.push_back(url);
        return true;
    }
};

TEST_F(DeviceServicesTest, ApplicationOpenUrlGoesThroughTheDevicesUrlOpener) {
    auto standIn = std::dynamic_pointer_cast<UrlOpenerStandIn>(DeviceServices::Urls());
    ASSERT_TRUE(standIn);
    LogCapture capture;
    Application::OpenURL("https://example.org/game");
    // Refused, yet still remembered as the last address: the list of opened ones stays at one
    // entry and one warning is logged.
    Application::OpenURL("javascript:alert(1)");
    EXPECT_EQ(standIn->Opened(), std::vector<std::string>{"https://example.org/game"}) << "the refused one stays unopened";
    EXPECT_EQ(capture.Count(LogLevel::Warning, "cannot open"), 1);
    EXPECT_EQ(Application::LastOpenedURL(), "javascript:alert(1)") << "the last address asked for";

    auto binding = std::make_shared<RecordingUrls>();
    DeviceServices::SetUrls(binding);
    Application::OpenURL("market://details?id=org.example.game");
    EXPECT_EQ(binding->asked, std::vector<std::string>{"market://details?id=org.example.game"});
    // Still one: the market address went to the binding alone.
    EXPECT_EQ(standIn->Opened().size(), 1u);
}

} // namespace
