#pragma once
// What a deep link does, chosen by its key: a configuration asset listed on the DeepLinkHandler.
// ResourceDeepLinkImplementation grants a reward once per key, across runs.

#include <memory>
#include <string>

#include "platform/assets/Asset.h"

namespace qv {

class ResourceDeepLinkSaveData;
class RewardSO;

class DeepLinkImplementation : public engine::ScriptableObject {
public:
    const std::string& Key() const { return _key; }
    static ResourceDeepLinkSaveData* Data();
    bool IsCollected() const;
    void SetIsCollected(bool value);
    virtual void Apply() {}

    // Authored data.
    std::string _key;
};

class ResourceDeepLinkImplementation : public DeepLinkImplementation {
public:
    const std::shared_ptr<RewardSO>& Reward() const { return _reward; }
    // Grants the reward (and puts it to use when so configured) unless this key already did;
    // the key is remembered as collected and saved at once.
    void Apply() override;

    // Authored data.
    std::shared_ptr<RewardSO> _reward;
    bool _shouldUse = true;
};

} // namespace qv
