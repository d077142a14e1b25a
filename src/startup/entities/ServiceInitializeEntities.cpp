/*
 * Start-up steps that bring the game's services to life. Each Load does its own service work,
 * waits where the service needs time, and ends with the base Load. A service comes into being when
 * its Instance() is first called, so the order of the calls is also the order of creation. The
 * entities share no state with one another except through those service singletons.
 */
#include "startup/entities/ServiceInitializeEntities.h"

#include "core/state/GameContainer.h"
#include "core/state/GameStateManager.h"
#include "core/time/GameExitManager.h"
#include "core/time/SessionManager.h"
#include "core/time/TimeManager.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/QualitySettings.h"
#include "save/QuorvalenSave.h"
#include "services/ads/AdvertisementManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/store/InAppManager.h"
#include "services/NetworkManager.h"
#include "services/rate/RateManager.h"
#include "services/consent/UserConsentManager.h"
#include "startup/GameManager.h"
#include "ui/screens/ScreensManager.h"
#include "ui/toasts/ToastManager.h"

namespace qv::GameLoading {

namespace {
// Reads the instance (creating the service at this point of the order) and touches it.
template <typename S> void Create() {
    // A service that yields no instance is passed over without a message.
    if (S* service = S::Instance()) service->DummyCall();
}
} // namespace

engine::Task<void> CommonStartGameInitializeEntity::Load() {
    GameManager* manager = GameManager::Instance();
    // Empty both when there is no GameManager and when it has no config. Either way only the
    // device settings are skipped; the services below are still created.
    const auto config = manager ? manager->GameSetupConfig() : nullptr;
    if (config) {
        engine::Input::SetMultiTouchEnabled(config->MultiTouchEnabled);
        engine::Application::SetTargetFrameRate(config->TargetFrameRate);
        engine::QualitySettings::SetVSyncCount(config->vSyncCount);
    } else {
        engine::Log::Error("GameLoading: " + _name + " finds no CommonGameConfig; the device settings stay as they are");
    }
    // Moving a line moves the moment its service is created, and with it which other services
    // already exist by then.
    Create<QuorvalenSave>();
    Create<TimeManager>();
    Create<CommonLevelsManager>();
    Create<NetworkManager>();
    Create<SessionManager>();
    Create<GameStateManager>();
    Create<GameContainer>();
    Create<MainMoneyHandler>();
    Create<ToastManager>();
    Create<ScreensManager>();
    Create<RateManager>();
    Create<GameExitManager>();
    co_await GameInitializeEntityBase::Load();
}

engine::Task<void> AdvertisementGameInitializeEntity::Load() {
    // Has to precede Instance(), so that a manager created by that call already finds this
    // configuration. An empty _config leaves the present one in place.
    if (_config) AdvertisementManager::Config = _config;
    // This entity runs after consent was asked: only here does the ad network start.
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) {
        ads->StartNetwork();
        co_await ads->LoadingAwait();
    }
    co_await GameInitializeEntityBase::Load();
}

engine::Task<void> PostAdvertisementGameInitializeEntity::Load() {
    // Only creates the store; InitializePurchasing is left to an entity of its own, which can be
    // placed later in the start.
    Create<AnalyticsManager>();
    Create<InAppManager>();
    co_await GameInitializeEntityBase::Load();
}

engine::Task<void> InitializePurchasingGameInitializeEntity::Load() {
    if (InAppManager* store = InAppManager::Instance()) store->InitializePurchasing();
    co_await GameInitializeEntityBase::Load();
}

engine::Task<void> RavoConsentFlowInitializeEntity::Load() {
    // A task with an empty body serves as a signal: it completes once someone starts it. It is
    // made before StartFlow, so a callback that arrives during that call already has something to
    // start, and the await below then finds it done.
    _checkTask = engine::Task<void>::CreateUnstarted([] {});
    engine::Task<void> check = _checkTask;
    // The callback holds its own copy of the task and not this entity. Until the consent flow
    // calls it, this Load does not finish.
    UserConsentManager::Instance()->StartFlow([check] { check.Start(); });
    co_await _checkTask;
    co_await GameInitializeEntityBase::Load();
}

engine::Task<void> CloudServicesGameInitializeEntity::Load() {
    if (CloudServicesManager* cloud = CloudServicesManager::Instance()) co_await cloud->LoadingAwait();
    co_await GameInitializeEntityBase::Load();
}

QV_REFLECT_TYPE(CommonStartGameInitializeEntity, GameInitializeEntityBase);
QV_REFLECT_TYPE(AdvertisementGameInitializeEntity, GameInitializeEntityBase)
    .Field("_config", &AdvertisementGameInitializeEntity::_config);
QV_REFLECT_TYPE(PostAdvertisementGameInitializeEntity, GameInitializeEntityBase);
QV_REFLECT_TYPE(InitializePurchasingGameInitializeEntity, GameInitializeEntityBase);
// _checkTask is left out because Load makes it afresh on every run; it is not content.
QV_REFLECT_TYPE(RavoConsentFlowInitializeEntity, GameInitializeEntityBase);
QV_REFLECT_TYPE(CloudServicesGameInitializeEntity, GameInitializeEntityBase);

} // namespace qv::GameLoading
