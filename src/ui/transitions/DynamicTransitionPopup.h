#pragma once
// A transition popup driven by its show sequence: the screen counts as covered when the
// sequence completes. Without a sequence, or shown without animation, it counts as covered at once.

#include "ui/transitions/CommonTransitionPopupBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class DynamicTransitionPopup : public CommonTransitionPopupBase {
public:
    void InvokeShowCallback() override { InvokeShow(); }

protected:
    bool ShowIsAnimated() const override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
