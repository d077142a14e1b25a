#pragma once
// A second skin family built like the character one (its own config, save class and skins);
// nothing in the pack uses it.

#include "economy/skins/SkinInfo.h"
#include "economy/skins/SkinsResourcesHandler.h"

namespace qv {

class ExampleSkinResourceHandler : public SkinsResourcesHandler<ExampleSkinResourceHandler> {
public:
    static constexpr const char* FamilyPrefix = "example";

protected:
    SkinsResourcesSaveData* SaveDataImpl() override;
    const char* Prefix() const override { return FamilyPrefix; }
    void SaveNow() override;
};

class ExampleSkinReward : public SkinRewardSOBase<ExampleSkinResourceHandler, RendererSkinInfo> {
public:
    std::string SkinType() const override { return SkinTypes::Default; }
};

} // namespace qv
