/*
 * Keeps a collected flag per key in the save data and uses it to grant a reward once. Apply reads
 * the flag, grants, sets the flag and then saves, in that order.
 */
#include "services/deeplinks/DeepLinkImplementation.h"

#include "economy/rewards/RewardSO.h"
#include "platform/reflect/TypeBuilder.h"
#include "save/QuorvalenSave.h"
#include "services/deeplinks/ResourceDeepLinkSaveData.h"

namespace qv {

// Gives null when there is no save instance; both flag methods check for that.
ResourceDeepLinkSaveData* DeepLinkImplementation::Data() {
    QuorvalenSave* save = QuorvalenSave::Instance();
    return save ? save->GetData<ResourceDeepLinkSaveData>() : nullptr;
}

bool DeepLinkImplementation::IsCollected() const {
    const ResourceDeepLinkSaveData* data = Data();
    if (!data) return false;
    // Uses find because operator[] would insert an entry for each key merely asked about.
    const auto found = data->CollectedList.find(_key);
    return found != data->CollectedList.end() && found->second;
}

void DeepLinkImplementation::SetIsCollected(bool value) {
    if (ResourceDeepLinkSaveData* data = Data()) data->CollectedList[_key] = value;
}

void ResourceDeepLinkImplementation::Apply() {
    if (!IsCollected() && _reward) {
        _reward->Collect();
        if (_shouldUse) _reward->Use();
    }
    // The flag must be set before SaveAll writes, or the next run would find the key uncollected
    // and grant the reward again.
    SetIsCollected(true);
    // A reward granted once for good: on disk before anything else can happen.
    if (QuorvalenSave* save = QuorvalenSave::Instance()) save->SaveAll();
}

QV_REFLECT_TYPE(DeepLinkImplementation, engine::ScriptableObject).Field("_key", &DeepLinkImplementation::_key);
QV_REFLECT_TYPE(ResourceDeepLinkImplementation, DeepLinkImplementation)
    .Field("_reward", &ResourceDeepLinkImplementation::_reward)
    .Field("_shouldUse", &ResourceDeepLinkImplementation::_shouldUse);

} // namespace qv
