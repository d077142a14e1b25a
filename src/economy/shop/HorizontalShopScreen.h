#pragma once
// The skin shop screen with its sections laid out side by side. Its sections, cells and
// header join with the skin shop.

#include "ui/screens/ScreenBase.h"

namespace qv {

class HorizontalShopScreen : public ScreenBase {};

} // namespace qv
