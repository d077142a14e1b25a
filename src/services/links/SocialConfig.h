#pragma once
// The game's pages on social networks (Configs/SocialConfig): one configured link per network.
// The shop opens one for skins unlocked by following it.

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"

namespace qv {

class UrlConfig;

enum class SocialUrlType { None = 0, Facebook = 1, Instagram = 2, Twitter = 3 };

class SocialConfig : public engine::ScriptableObject {
public:
    struct SocialUrlElement {
        SocialUrlType _urlType = SocialUrlType::None;
        std::shared_ptr<qv::UrlConfig> UrlConfig;
    };

    // The link of the first element of that network; null when none has it.
    std::shared_ptr<qv::UrlConfig> GetUrl(SocialUrlType type) const;

    // Authored data.
    std::vector<SocialUrlElement> SocialUrls;
};

} // namespace qv
