#include "startup/AssetGameInitializeEntity.h"

#include "platform/engine/basics/Log.h"

namespace qv::GameLoading {

engine::Task<void> AssetGameInitializeEntity::Load() {
    if (_asset.IsEmpty()) {
        // No loading work to do: the entity is reported and never finishes, which keeps its
        // entry point waiting, as a configuration error should be noticed.
        engine::Log::Error("Asset is empty in " + GetName());
        co_return;
    }
    co_await _asset.LoadAsyncTask();
    auto asTemplate = std::dynamic_pointer_cast<engine::GameObject>(_asset.LoadedAsset());
    if (asTemplate) co_await LoadTemplate(asTemplate);
    co_await GameInitializeEntityBase::Load();
}

std::string AssetGameInitializeEntity::LoadingInfo() const {
    auto& link = const_cast<ResourceAssetLink&>(_asset);
    return link.Name();
}

} // namespace qv::GameLoading
