// The small device services: reachability cached and polled each real second with its change
// event, the smoothed frame-rate counter and its tracker, and the cloud services' start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/device/DeviceServices.h"
#include "platform/engine/objects/GameObject.h"
#include "services/CloudServicesManager.h"
#include "services/NetworkManager.h"
#include "services/device/FpsCounterManager.h"
#include "support/EngineFixture.h"

using namespace qv;
using engine::NetworkReachability;

namespace {

class DeviceServicesTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Each test gets its own new set of device settings, so a reachability set by one test
        // does not carry over into the next.
        engine::DeviceServices::UseStandInSettings(std::make_shared<engine::DeviceStandIns>());
    }
    std::shared_ptr<engine::ReachabilityStandIn> Network() {
        return std::dynamic_pointer_cast<engine::ReachabilityStandIn>(engine::DeviceServices::Reachability());
    }
    // Frames of 1/60 s for that many real seconds.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

TEST_F(DeviceServicesTest, ReachabilityIsCachedAndEachChangeIsRaisedAtTheNextPoll) {
    // Set before the manager is fetched, so this is the value it starts from; no event for it
    // appears in the list checked below.
    Network()->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    NetworkManager* network = NetworkManager::Instance();
    std::vector<bool> raised;
    network->OnNetworkReachabilityChanged.Subscribe([&](bool reachable) { raised.push_back(reachable); });
    EXPECT_TRUE(NetworkManager::HasNetwork());

    Network()->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(network->NetworkReachability(), NetworkReachability::ReachableViaLocalAreaNetwork) << "until the poll";
    // 1.1 s is 66 frames, enough to pass the first poll at one second but not the second.
    Seconds(1.1f);
    EXPECT_EQ(network->NetworkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(raised, std::vector<bool>{true}) << "a change between the reachable kinds is raised with true";

    Network()->Set(NetworkReachability::NotReachable);
    // This makes 1.6 s in all, still short of the poll at two seconds; the 0.6 s that follow bring
    // it to about 2.2 s and past it.
    Seconds(0.5f);
    EXPECT_TRUE(NetworkManager::HasNetwork()) << "the cached value until the next poll";
    Seconds(0.6f);
    EXPECT_FALSE(NetworkManager::HasNetwork());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    Seconds(3.f);
    EXPECT_EQ(raised.size(), 2u) << "no event without a change";

    // The setter needs no poll: the event is raised before the call returns, with no frame run in
    // between.
    network->SetNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
}

TEST_F(DeviceServicesTest, TheFrameRateRisesFromItsStartAndSettlesAtTheSteadyRate) {
    FpsCounterManager* counter = FpsCounterManager::Instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CurrentFps(), 0) << "no frame yet: no rate, and no division by zero";
    Frames(1);
    EXPECT_GT(counter->CurrentFps(), 300) << "the smoothed frame time starts from 0";
    // After 300 more equal frames the start from 0 has faded out of the average, leaving the
    // steady 60.
    Frames(300);
    EXPECT_EQ(counter->CurrentFps(), 60);
    counter->AddFrame(0.f);
    // 60 / 0.9 is 66.7, rounded to 67, which is what a new frame weighing one tenth of the
    // smoothed time gives.
    EXPECT_EQ(counter->CurrentFps(), 67) << "a frame of no time pulls the smoothed time down, never to a fault";
}

TEST_F(DeviceServicesTest, TheTrackerAveragesTheLowestRateOfEachSecond) {
    auto* tracker = engine::GameObject::Create("FpsTracker")->AddComponent<FpsTracker>();
    EXPECT_EQ(tracker->AvgFps(), 0u) << "before the first tracked second";
    tracker->Track(30, 0.25f);
    // The minimum starts at the largest unsigned value, so the first real rate is sure to be
    // lower.
    EXPECT_EQ(tracker->MinFps(), ~0u) << "nothing is tracked before StartTrack";
    tracker->StartTrack();
    // Quarters of a second add up exactly in a float, so the fourth call completes the second and
    // its lowest rate, 40, becomes the first sample.
    for (int fps : {60, 40, 60}) tracker->Track(fps, 0.25f);
    EXPECT_EQ(tracker->AvgFps(), 0u) << "three quarters of a second";
    tracker->Track(60, 0.25f);
    EXPECT_EQ(tracker->AvgFps(), 40u);
    // The zero counts as this second's lowest rate and so lowers the average, while the overall
    // minimum passes over it.
    for (int fps : {50, 0, 50, 50}) tracker->Track(fps, 0.25f);
    EXPECT_EQ(tracker->AvgFps(), 20u) << "(40 + 0) / 2";
    EXPECT_EQ(tracker->MinFps(), 40u) << "a zero rate is no minimum";
    tracker->FinishTrack();
    // Ten seconds at a rate of 1 would drag the average down if they were still tracked.
    tracker->Track(1, 10.f);
    EXPECT_EQ(tracker->AvgFps(), 20u) << "nothing after FinishTrack";
}

TEST_F(DeviceServicesTest, TheCloudServicesStartInProductionAndLoadingGoesOnAFrameLater) {
    CloudServicesManager* cloud = CloudServicesManager::Instance();
    auto core = engine::DeviceServices::Cloud();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->EnvironmentName(), "production");
    EXPECT_EQ(core->State(), engine::CloudServicesState::Initializing);
    EXPECT_FALSE(cloud->IsReady());
    // Two frames make the manager ready while the core is still initializing, so IsReady() says
    // nothing about the core's state.
    Frames(2);
    EXPECT_TRUE(cloud->IsReady()) << "without waiting for the core itself";
    EXPECT_EQ(core->State(), engine::CloudServicesState::Initializing);
    // The core finishes by itself within the next second of frames, with no further call from the
    // test.
    Frames(60);
    EXPECT_EQ(core->State(), engine::CloudServicesState::Initialized);
}

} // namespace
