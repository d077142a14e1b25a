#pragma once
// Shows its object on its screen's show when the player's counters reach the configured
// thresholds: all of them, or with useOr at least one.

#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class ConditionUiElement : public engine::Behaviour, public IScreenComponent {
public:
    struct ConditionInfo {
        std::string Type;
        int TargetValue = 0;
    };

    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override {}

    bool IsCondition() const;

    // Content data.
    std::vector<ConditionInfo> currentConditions;
    bool useOr = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
