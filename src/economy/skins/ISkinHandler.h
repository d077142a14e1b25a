#pragma once
// What every skin family handler offers, whatever its skin class: the shop, the chest room and
// the progress skin talk to a family through this.

#include <memory>
#include <string>
#include <vector>

#include "economy/skins/ISkinReward.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class ISkinHandler {
public:
    virtual ~ISkinHandler() = default;

    engine::Event<std::shared_ptr<ISkinReward>> OnChangeUsedSkin;
    engine::Event<> OnChangeAnyNew;
    engine::Event<std::shared_ptr<ISkinReward>> OnAddNewSkin;

    // The available skin in use, else the default skin (null without either).
    virtual std::shared_ptr<ISkinReward> UsedSkinReward() const = 0;
    // Owned skin ids in the order they were unlocked.
    virtual const std::vector<std::string>& PurchasedSkins() const = 0;
    virtual std::vector<std::shared_ptr<ISkinReward>> AvailableSkins() const = 0;
    virtual std::vector<std::shared_ptr<ISkinReward>> NotPurchasedSkins() const = 0;
    virtual const std::string& SkinType() const = 0;
    virtual bool HasAnyNewSkin() const = 0;
    virtual void AddResource(SkinValue value) = 0;
    virtual void RemoveResource(SkinValue value) = 0;
    virtual void RemoveSkinFromProgress(const std::string& id) = 0;
    virtual void CheckDefaultPurchased() = 0;
    virtual void UseDefault() = 0;
    virtual bool HasResource(const SkinValue& value) const = 0;
    virtual bool HasResource(const std::string& skinId) const = 0;
    // Puts the skin in use; it need not be owned.
    virtual void Use(const std::string& skinId) = 0;
    virtual bool IsNew(const std::string& skinId) const = 0;
    virtual void SetNew(const std::string& skinId, bool value) = 0;
    // The first gathered progress of value.Progress.Type for value.SkinId, else the empty record.
    virtual SkinProgressInfo GetSkinProgressInfo(const SkinValue& value) const = 0;
    virtual void UnlockRandom() = 0;
    virtual void UnlockAll() = 0;
    virtual void ResetToDefault() = 0;
    // One line per problem of the configuration; empty when all is right.
    virtual std::string ValidateSkins() const = 0;
    // The current progress-skin target, drawn when there is none; null when nothing is left.
    virtual std::shared_ptr<ISkinReward> GetProgressSkin() = 0;
    virtual std::shared_ptr<ISkinReward> SkinForId(const std::string& id) const = 0;
};

} // namespace qv
