// The service start-up entities under the game scene's entry point: which finish inside
// their start, which wait for their service, and what they leave created.
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <filesystem>

#include "core/state/GameContainer.h"
#include "core/state/GameStateManager.h"
#include "core/time/GameExitManager.h"
#include "core/time/SessionManager.h"
#include "core/time/TimeManager.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "levels/CommonLevelsManager.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/StorageFolders.h"
#include "save/QuorvalenSave.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/consent/ConsentStandIn.h"
#include "platform/storage/SettingsStore.h"
#include "services/ads/AdvertisementManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/store/InAppManager.h"
#include "services/NetworkManager.h"
#include "services/rate/RateManager.h"
#include "startup/GameManager.h"
#include "startup/composition/LocalGameContainer.h"
#include "startup/entities/ServiceInitializeEntities.h"
#include "support/EngineFixture.h"
#include "ui/screens/ScreensManager.h"
#include "ui/toasts/ToastManager.h"

using namespace qv;
using namespace qv::GameLoading;
namespace fs = std::filesystem;

namespace {

// Builds an entity that starts once the entities in after have finished. With an empty list it
// waits for none.
template <typename T> std::shared_ptr<T> Make(const std::string& name, std::vector<std::shared_ptr<GameInitializeEntityBase>> after = {}) {
    auto e = std::make_shared<T>();
    e->SetName(name);
    e->_name = name;
    e->_awaitEntities = std::move(after);
    return e;
}

class ServiceEntities : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id in the folder name keeps test processes that run side by side out of each
        // other's files.
        root = fs::temp_directory_path() / ("qv_service_entities_" + std::to_string(::getpid()));
        // Removes what an earlier process with the same id may have left, so the test starts from
        // empty storage.
        fs::remove_all(root);
        std::string error;
        ASSERT_TRUE(engine::StorageFolders::Configure((root / "data").string(), (root / "cache").string(), "", error)) << error;
        // Opens the real content, since the game's container is later expected to come from its
        // template.
        ASSERT_TRUE(engine::Content::Open(std::string(QV_SOURCE_DIR) + "/content", error)) << error;
    }
    void TearDown() override {
        // The configuration is static and would otherwise carry over into the next test.
        AdvertisementManager::Config.reset();
        // The engine goes first, then the content it was using, and the folders last.
        EngineFixture::TearDown();
        engine::Content::Close();
        fs::remove_all(root);
    }
    fs::path root;
};

// Five entities form a chain: start, consent, advertisement, post advertisement, purchasing. The
// cloud services wait for no other entity, so they show a service that needs a further frame even
// when started at once.
TEST_F(ServiceEntities, SynchronousOnesFinishInTheirStartAndTheOthersWhenTheirServiceIsReady) {
    auto start = Make<CommonStartGameInitializeEntity>("Common start");
    auto consent = Make<RavoConsentFlowInitializeEntity>("Consent", {start});
    auto ads = Make<AdvertisementGameInitializeEntity>("Advertisement", {consent});
    // Kept by the test so that it can later compare the manager's configuration with this very
    // object.
    auto ownConfig = std::make_shared<AdvertisementManagerConfig>();
    ads->_config = ownConfig;
    auto post = Make<PostAdvertisementGameInitializeEntity>("Post advertisement", {ads});
    auto purchasing = Make<InitializePurchasingGameInitializeEntity>("Purchasing", {post});
    auto cloud = Make<CloudServicesGameInitializeEntity>("Cloud services");

    auto* go = engine::GameObject::Create("GameManager");
    // Stays inactive until the settings, the configuration and the consent service are all in
    // place.
    go->SetActive(false);
    auto* manager = go->AddComponent<GameManager>();
    auto settings = std::make_shared<GameInitializeSettings>();
    // All six are handed over together. The awaited entities decide who waits for whom.
    settings->InitializeEntities = {start, consent, ads, post, purchasing, cloud};
    manager->_initializeSettings = {settings};
    auto setup = std::make_shared<CommonGameConfig>();
    // Both values are read back from the engine after the first frame, to show that the
    // configuration was applied.
    setup->MultiTouchEnabled = true;
    setup->TargetFrameRate = 30;
    manager->_gameConfigs = {setup};
    bool loaded = false;
    // Subscribed before activation, so the event cannot be missed.
    manager->OnLoadedEvent.Subscribe([&] { loaded = true; });
    // A returning player outside the consent layer's countries: the consent flow asks nothing
    // and ends after its half-second pause.
    engine::SettingsStore::SetInt("cons", 1);
    engine::ConsentStandInSettings consentSdk;
    consentSdk.countryCode = "CA";
    // The consent service answers after 0.05 seconds instead of at once, so the consent entity
    // really has to wait for it.
    consentSdk.initialize = engine::StandInAnswer::After(0.05f);
    // Has to be installed before the entities start, because the consent entity will ask it.
    engine::DeviceServices::SetConsent(std::make_shared<engine::ConsentStandIn>(consentSdk));

    // The GameManager's first frame starts the entities.
    go->SetActive(true);
    Frames(1);
    // This and the next check depend on exactly one frame having passed. With more, the cloud
    // services could be ready too.
    EXPECT_TRUE(start->IsFinished()) << "the common start finishes inside its start";
    EXPECT_FALSE(cloud->IsFinished()) << "the cloud services report ready a frame after their creation";
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // These exist after a single frame, while the cloud services are still unfinished, so later
    // entities can rely on them.
    EXPECT_TRUE(QuorvalenSave::HasInstance() && TimeManager::HasInstance() && CommonLevelsManager::HasInstance() &&
                NetworkManager::HasInstance() && SessionManager::HasInstance() && GameStateManager::HasInstance() &&
                GameContainer::HasInstance() && MainMoneyHandler::HasInstance() && ToastManager::HasInstance() &&
                ScreensManager::HasInstance() && RateManager::HasInstance() && GameExitManager::HasInstance());
    // The cast tells the game's own container from a plain GameContainer, which HasInstance()
    // alone would not.
    EXPECT_NE(dynamic_cast<LocalGameContainer*>(GameContainer::Instance()), nullptr) << "the game's container, from its template";

    // Ticks only as long as needed, with 120 frames as the limit, so a consent flow that never
    // ends fails the next check instead of hanging the test.
    for (int frame = 0; frame < 120 && !consent->IsFinished(); ++frame) Frames(1);
    EXPECT_TRUE(consent->IsFinished());
    // Leaves time for the rest of the chain, where advertisement, post advertisement and
    // purchasing follow one another.
    Frames(6);
    EXPECT_TRUE(loaded);
    // Comparing shared pointers compares addresses, so an equal copy of the configuration would
    // fail here.
    EXPECT_EQ(AdvertisementManager::Config, ownConfig) << "the entity's configuration is the manager's";
    EXPECT_TRUE(AnalyticsManager::HasInstance());
    // Stops the test if the manager is missing, because the next line uses the instance.
    ASSERT_TRUE(InAppManager::HasInstance());
    // Checks that purchasing was asked for, not that a store has answered.
    EXPECT_TRUE(InAppManager::Instance()->PurchasingRequested());
    EXPECT_TRUE(CloudServicesManager::Instance()->IsReady());
    // Covers the whole list, and the name in the message tells which entity was left behind.
    for (const auto& e : settings->InitializeEntities) EXPECT_TRUE(e->IsFinished()) << e->GetName();
}

TEST_F(ServiceEntities, ContainerGettersAreEmptyWithoutALevel) {
    // The container is created alone, without the start-up entities, so there is no level manager
    // it could ask.
    auto* container = engine::GameObject::Create("GameContainer")->AddComponent<LocalGameContainer>();
    EXPECT_EQ(container->GetCameraController(), nullptr);
    EXPECT_EQ(container->DefaultSpawnObjectsRoot(), nullptr);
    EXPECT_EQ(container->PlayableGameCenterPoint(), nullptr);
    EXPECT_EQ(container->MainCamera(), nullptr);
    // Comes after the getters on purpose: they have to find out that there is no level manager
    // without creating one.
    EXPECT_FALSE(CommonLevelsManager::HasInstance()) << "asking made no level manager";
}

} // namespace
