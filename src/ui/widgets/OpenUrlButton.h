#pragma once
// A button that opens a configured link after its own click.

#include <memory>

#include "ui/buttons/ButtonBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class UrlConfig;

class OpenUrlButton : public ButtonBase {
public:
    void Click() override;

    // Authored data.
    std::shared_ptr<UrlConfig> _url;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
