#pragma once
// One product the game sells: its store id and type, the price shown before the store answers,
// what it grants and how analytics names it. Products are configuration assets listed on
// Configs/InAppManagerConfig; the store flow (InAppManager) registers each supported one.
//
// A product kind with behaviour of its own derives from InAppInfo and overrides the hooks; data
// that only some products carry goes in an InAppExtBase record on Extensions.

#include <memory>
#include <string>
#include <vector>

#include "core/math/MultiPlatformInfo.h"
#include "economy/rewards/CommonRewardEntity.h"
#include "platform/assets/Asset.h"
#include "platform/device/store/PurchaseService.h"

namespace qv {

class AvailableInAppProduct;

// Base of the records a product may carry for code that needs more than the common fields.
class InAppExtBase {
public:
    virtual ~InAppExtBase() = default;
};

class InAppInfo : public engine::ScriptableObject {
public:
    // The store id on the running platform (Android's).
    const std::string& PurchaseId() const { return PurchaseIdMultiplatformInfo.Value(); }
    // "$4.99" for a default price of 4.99: what a button shows until the store gives its own.
    std::string DefaultPriceString() const;
    // The kind analytics reports: the authored one, else the reward's type.
    std::string InappTypeString() const;
    bool IsSupportedHere() const { return IsSupported.Value(); }

    template <typename T> std::shared_ptr<T> GetExtension() const {
        for (const auto& ext : Extensions)
            if (auto found = std::dynamic_pointer_cast<T>(ext)) return found;
        return nullptr;
    }

    virtual void InitializeForProduct(AvailableInAppProduct&) {}
    virtual void NotifyPurchase(const engine::StoreProduct&) {}
    // Grants the reward at the entity's value.
    virtual void Collect();
    virtual void UnCollect();

    // Authored data.
    int ProductType = static_cast<int>(engine::ProductType::Consumable); // engine::ProductType
    MultiPlatformStringInfo PurchaseIdMultiplatformInfo;
    float DefaultPrice = 0;
    CommonRewardEntity Reward;
    std::string InappType;
    MultiPlatformBoolInfo IsSupported{true, true};
    std::vector<std::shared_ptr<InAppExtBase>> Extensions;

    engine::ProductType Type() const { return static_cast<engine::ProductType>(ProductType); }
};

} // namespace qv
