#pragma once
// The game's progress-skin popup: it stays open until the win screen hides it.

#include "economy/skins/ProgressSkinUiController.h"

namespace qv {

class ProgressSkinScreen : public CommonProgressSkinScreen {
public:
    void PreFinishCallback() override {}
};

} // namespace qv
