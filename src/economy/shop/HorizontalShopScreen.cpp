/*
 * Registers the horizontal shop screen for reflection with ScreenBase as base.
 */
#include "economy/shop/HorizontalShopScreen.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(HorizontalShopScreen, ScreenBase);

} // namespace qv
