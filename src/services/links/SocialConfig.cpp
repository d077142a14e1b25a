/*
 * Finds a network's link by scanning the authored list in order, and registers the enum, the
 * element and the list with reflection.
 */
#include "services/links/SocialConfig.h"

#include "platform/reflect/TypeBuilder.h"
#include "services/links/UrlConfig.h"

namespace qv {

std::shared_ptr<UrlConfig> SocialConfig::GetUrl(SocialUrlType type) const {
    // A network listed twice is served by its earlier entry. If that entry's UrlConfig is null,
    // the search still ends there and returns null.
    for (const auto& element : SocialUrls)
        if (element._urlType == type) return element.UrlConfig;
    return nullptr;
}

QV_REFLECT_ENUM(SocialUrlType)
    .Value("None", SocialUrlType::None)
    .Value("Facebook", SocialUrlType::Facebook)
    .Value("Instagram", SocialUrlType::Instagram)
    .Value("Twitter", SocialUrlType::Twitter);
QV_REFLECT_RECORD(SocialConfig::SocialUrlElement)
    .Field("_urlType", &SocialConfig::SocialUrlElement::_urlType)
    .Field("UrlConfig", &SocialConfig::SocialUrlElement::UrlConfig);
QV_REFLECT_TYPE(SocialConfig, engine::ScriptableObject).Field("SocialUrls", &SocialConfig::SocialUrls);

} // namespace qv
