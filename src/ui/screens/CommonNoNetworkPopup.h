#pragma once
// A plain popup telling the player there is no network, opened through the screens manager.

#include "ui/screens/PopupBase.h"

namespace qv {

class CommonNoNetworkPopup : public PopupBase {};

} // namespace qv
