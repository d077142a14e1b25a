/*
 * Passes the link that MultiPlatformInfo's Value() picks to OpenURL, with the empty case filtered
 * out first, and registers the Android and iOS pair with reflection.
 */
#include "services/links/UrlConfig.h"

#include "platform/engine/runtime/Application.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void UrlConfig::OpenLink() const {
    if (!Link().empty()) engine::Application::OpenURL(Link());
}

QV_REFLECT_RECORD(MultiPlatformInfo<std::string>)
    .Field("_android", &MultiPlatformInfo<std::string>::_android)
    .Field("_ios", &MultiPlatformInfo<std::string>::_ios);
QV_REFLECT_TYPE(UrlConfig, engine::ScriptableObject).Field("_link", &UrlConfig::_link);

} // namespace qv
