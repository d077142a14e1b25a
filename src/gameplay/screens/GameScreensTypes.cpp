// Content registrations of the game's screens that carry no fields of their own.
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/ProgressSkinScreen.h"
#include "gameplay/screens/SettingsScreen.h"
#include "gameplay/screens/ShopScreen.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(GameScreen, ScreenBase);
QV_REFLECT_TYPE(SettingsScreen, PopupBase);
QV_REFLECT_TYPE(ProgressSkinScreen, CommonProgressSkinScreen);
QV_REFLECT_TYPE(ShopScreen, HorizontalShopScreen);

} // namespace qv
