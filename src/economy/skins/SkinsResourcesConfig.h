#pragma once
// A skin family's configuration: its default skins (owned from the first launch), the skins
// it offers, and the progress skins (the first-priority ones are drawn before the others).
// Told apart from other families' configurations by the family's key in its asset name.

#include <memory>
#include <vector>

#include "economy/rewards/RewardSO.h"
#include "platform/assets/Asset.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class SkinsResourcesConfig : public engine::ScriptableObject {
public:
    std::vector<std::shared_ptr<RewardSO>> DefaultSkins;
    std::vector<std::shared_ptr<RewardSO>> AvailableSkins;
    std::vector<std::shared_ptr<RewardSO>> FirstPriorityProgressSkins;
    std::vector<std::shared_ptr<RewardSO>> AvailableProgressSkins;
    // Editor buttons only.
    bool UnlockAllButtonField = false;
    bool ValidateListButtonField = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
