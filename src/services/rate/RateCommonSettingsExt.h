#pragma once
// The settings entry that opens the game's store page to rate it, whether or not the popup has
// asked before: always shown on; it has no state.

#include "ui/settings/CommonSettingsExtBase.h"

namespace qv {

class RateCommonSettingsExt : public CommonSettingsExtBase {
public:
    bool State() const override { return true; }
    void Action() override;
};

} // namespace qv
