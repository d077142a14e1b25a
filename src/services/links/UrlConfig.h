#pragma once
// A configured link (one per platform) that buttons open in the system browser.

#include <string>

#include "core/math/MultiPlatformInfo.h"
#include "platform/assets/Asset.h"

namespace qv {

class UrlConfig : public engine::ScriptableObject {
public:
    // Opens the running platform's link; an empty link opens nothing.
    void OpenLink() const;
    const std::string& Link() const { return _link.Value(); }

    // Authored data.
    MultiPlatformInfo<std::string> _link;
};

} // namespace qv
