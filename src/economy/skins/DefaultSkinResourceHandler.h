#pragma once
// The character skin family: which skin is in use. Characters of the player's team wear the used
// skin and follow its changes. Only the use of a skin is kept here so far: ownership, gathered
// progress, their save data and the unlock roads are not kept yet, so no skin reads as owned,
// none has progress, and adding or removing a skin changes nothing.

#include <memory>
#include <string>
#include <vector>

#include "economy/currencies/CurrencyHandler.h"
#include "economy/skins/ISkinReward.h"
#include "platform/assets/Asset.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class DefaultSkinReward;

class SkinsResourcesConfig : public engine::ScriptableObject {
public:
    std::vector<std::shared_ptr<DefaultSkinReward>> DefaultSkins;
    std::vector<std::shared_ptr<DefaultSkinReward>> AvailableSkins;

private:
    static const engine::TypeRegistration reflection;
};

class DefaultSkinResourceHandler : public ResourceHandler<DefaultSkinResourceHandler, SkinValue> {
public:
    static constexpr const char* Prefix = "default";

    engine::Event<> OnPreChangeUsedSkin;
    engine::Event<std::shared_ptr<ISkinReward>> OnChangeUsedSkin;

    void Initialize() override;

    // The first entry of the default skins, or null.
    std::shared_ptr<DefaultSkinReward> DefaultSkin() const;
    // The available skin in use, else the default skin.
    std::shared_ptr<DefaultSkinReward> UsedSkinReward() const;
    const std::string& UsedSkin() const { return _usedSkin; }
    std::shared_ptr<DefaultSkinReward> SkinForId(const std::string& id) const;
    // Puts the skin in use; using the one in use raises only OnChangeUsedSkin.
    void Use(const std::string& skinId);

    // Ownership and progress, as the skins ask for them (see the head of this file).
    void AddResource(SkinValue) override {}
    void RemoveResource(SkinValue) override {}
    bool HasResource(const std::string&) const { return false; }
    SkinProgressInfo GetSkinProgressInfo(const SkinValue&) const { return {}; }

    const std::shared_ptr<SkinsResourcesConfig>& Config() const { return _config; }
    // For tests and tools that build the family by hand.
    void SetConfig(std::shared_ptr<SkinsResourcesConfig> config) { _config = std::move(config); }

private:
    std::shared_ptr<SkinsResourcesConfig> _config;
    std::string _usedSkin;
};

} // namespace qv
