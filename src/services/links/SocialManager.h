#pragma once
// Opens the game's page on a social network, as configured in SocialConfig.

#include <memory>

#include "core/singletons/Singleton.h"
#include "services/links/SocialConfig.h"

namespace qv {

class SocialManager : public Singleton<SocialManager> {
public:
    void Initialize() override;
    // Nothing when the network has no link, or an empty one.
    void OpenUrl(SocialUrlType type);

private:
    std::shared_ptr<SocialConfig> _config;
};

} // namespace qv
