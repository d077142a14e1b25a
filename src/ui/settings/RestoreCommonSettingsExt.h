#pragma once
// The settings entry that restores earlier purchases: always shown on; it has no state.

#include "ui/settings/CommonSettingsExtBase.h"

namespace qv {

class RestoreCommonSettingsExt : public CommonSettingsExtBase {
public:
    bool State() const override { return true; }
    void Action() override;
};

} // namespace qv
