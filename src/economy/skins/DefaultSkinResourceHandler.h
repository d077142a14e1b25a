#pragma once
// The character skin family: the skins of the player's team. Characters wear its used skin and
// follow its changes; the win screen fills its progress skin.

#include "economy/skins/SkinsResourcesHandler.h"

namespace qv {

class DefaultSkinReward;

class DefaultSkinResourceHandler : public SkinsResourcesHandler<DefaultSkinResourceHandler> {
public:
    static constexpr const char* FamilyPrefix = "default";

protected:
    SkinsResourcesSaveData* SaveDataImpl() override;
    const char* Prefix() const override { return FamilyPrefix; }
    void SaveNow() override;
};

} // namespace qv
