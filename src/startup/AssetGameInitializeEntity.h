#pragma once
// An entity that loads a linked template asynchronously and then runs its start-up components.

#include "core/content/ResourceAssetLink.h"
#include "startup/TemplateGameInitializeEntityBase.h"

namespace qv::GameLoading {

class AssetGameInitializeEntity : public TemplateGameInitializeEntityBase {
public:
    engine::Task<void> Load() override;
    std::string LoadingInfo() const override;
    ResourceAssetLink _asset;
};

} // namespace qv::GameLoading
