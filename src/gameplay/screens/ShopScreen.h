#pragma once
// The game's skin shop screen.

#include "economy/shop/screen/HorizontalShopScreen.h"

namespace qv {

class ShopScreen : public HorizontalShopScreen {};

} // namespace qv
