#include "services/links/SocialManager.h"

#include "core/content/ConfigLookup.h"
#include "services/links/UrlConfig.h"

namespace qv {

void SocialManager::Initialize() {
    Singleton<SocialManager>::Initialize();
    _config = ConfigLookup::Get<SocialConfig>();
}

void SocialManager::OpenUrl(SocialUrlType type) {
    // The configuration may be served only once the game scene's entry point is up.
    if (!_config) _config = ConfigLookup::Get<SocialConfig>();
    if (!_config) return;
    if (const auto url = _config->GetUrl(type)) url->OpenLink();
}

} // namespace qv
