#pragma once
// The popup the settings screen is shown in.

#include "ui/screens/PopupBase.h"

namespace qv {

class CommonSettingsPopup : public PopupBase {};

} // namespace qv
