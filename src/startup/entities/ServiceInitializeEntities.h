#pragma once
// The initialize entities that bring the services to life at start-up: the common start
// entity (device settings and the core services in their fixed order), the advertising
// entity, the post-advertisement entity (analytics and the store), the purchasing entity, the
// consent entity and the cloud-services entity. Which run where, after what, is scene data.

#include <memory>

#include "startup/GameInitializeEntityBase.h"

namespace qv {
class AdvertisementManagerConfig;
}

namespace qv::GameLoading {

class CommonStartGameInitializeEntity : public GameInitializeEntityBase {
public:
    engine::Task<void> Load() override;
};

class AdvertisementGameInitializeEntity : public GameInitializeEntityBase {
public:
    engine::Task<void> Load() override;

    // Editor data: optional, used instead of the game's registered configuration.
    std::shared_ptr<AdvertisementManagerConfig> _config;
};

class PostAdvertisementGameInitializeEntity : public GameInitializeEntityBase {
public:
    engine::Task<void> Load() override;
};

class InitializePurchasingGameInitializeEntity : public GameInitializeEntityBase {
public:
    engine::Task<void> Load() override;
};

class RavoConsentFlowInitializeEntity : public GameInitializeEntityBase {
public:
    engine::Task<void> Load() override;

private:
    engine::Task<void> _checkTask;
};

class CloudServicesGameInitializeEntity : public GameInitializeEntityBase {
public:
    engine::Task<void> Load() override;
};

} // namespace qv::GameLoading
