#pragma once
// The prices fixture with the meta configurations of the idle cards, the idle progression, the
// offline reward and the offers looked up too: each test fills the ones it needs.

#include <filesystem>
#include <memory>

#include "economy/idle/IdleConfig.h"
#include "economy/idle/IdleControllerPlayerData.h"
#include "economy/offers/OffersManagerSaveData.h"
#include "economy/progression/IdleProgressionManagerSaveData.h"
#include "levels/CommonStatisticsManagerData.h"
#include "economy/offers/OfferConfig.h"
#include "economy/offers/OfflineRewardConfig.h"
#include "economy/progression/IdleProgressionConfig.h"
#include "economy/PricesFixture.h"

namespace economytest {

class IdleFixture : public PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        InstallProvider();
    }
    // Class-wide saved values as a new process starts them.
    void ResetStatics() override {
        PricesFixture::ResetStatics();
        qv::IdleControllerPlayerData::Levels.clear();
        qv::IdleControllerPlayerData::LastReceivePassiveIncomeTime = engine::DateTime::MinValue();
        qv::IdleProgressionManagerSaveData::ProgressionInfos.emplace();
        qv::IdleProgressionManagerSaveData::PriceMultiplier = 1;
        qv::OffersManagerSaveData::LasOfferDate.clear();
        qv::CommonStatisticsManagerData::CompletedLevelsCount.SetValue(0);
    }
    // A new process on the same save folder (fresh: its files removed first, when asked).
    void Restart(bool fresh) {
        if (fresh) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
        }
        Relaunch();
        InstallProvider();
        ads->pending.clear();
        qv::AdvertisementManager::Instance()->SetImplementation(ads);
    }
    void InstallProvider() {
        qv::ConfigLookup::SetProvider([this](std::type_index type, const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
            if (type == typeid(qv::IdleConfig)) return idleConfig;
            if (type == typeid(qv::IdleProgressionConfig)) return progressionConfig;
            if (type == typeid(qv::OfflineRewardConfig)) return offlineConfig;
            if (type == typeid(qv::OffersManagerConfig)) return offersConfig;
            if (type == typeid(qv::ToastConfig)) return toastConfig;
            if (type != typeid(qv::CurrencyDataConfig)) return nullptr;
            for (const auto& config : currencies)
                if (config->GetName().find(key) != std::string::npos) return config;
            return currencies.front();
        });
    }

    // A card of the pack's shape: price start + step × (level - 1), value start + step × level.
    static qv::IdleCardConfig Card(const char* type, int index, int startPrice = 10, int step = 5, int maxLevel = 10,
                                   float startValue = 0, float valueStep = 10) {
        qv::IdleCardConfig card;
        card.idleType = type;
        card.positionIndex = index;
        card.startPrice = startPrice;
        card.priceChangeValue = step;
        card.maxLevel = maxLevel;
        card.startModificator = startValue;
        card.modificatorChangeValue = valueStep;
        card.name = std::string("Idle/") + type;
        return card;
    }
    void MakeIdleConfig(std::vector<qv::IdleCardConfig> cards) {
        idleConfig = engine::ScriptableObject::CreateInstance<qv::IdleConfig>();
        idleConfig->SetName("Idle config");
        idleConfig->idleCardConfigs = std::move(cards);
    }

    std::shared_ptr<qv::IdleConfig> idleConfig;
    std::shared_ptr<qv::IdleProgressionConfig> progressionConfig;
    std::shared_ptr<qv::OfflineRewardConfig> offlineConfig;
    std::shared_ptr<qv::OffersManagerConfig> offersConfig;
};

} // namespace economytest
