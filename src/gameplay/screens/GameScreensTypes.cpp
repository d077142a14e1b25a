// Content registrations of the game's screens.
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/MenuScreen.h"
#include "gameplay/screens/ReviveScreen.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(MenuScreen, ScreenBase);
QV_REFLECT_TYPE(GameScreen, ScreenBase);
QV_REFLECT_TYPE(ReviveScreen, ScreenBase);
QV_REFLECT_TYPE(FinishWinScreen, ScreenBase);
QV_REFLECT_TYPE(FinishLoseScreen, ScreenBase);

} // namespace qv
