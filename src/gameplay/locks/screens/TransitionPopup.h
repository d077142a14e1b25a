#pragma once
// The game's transition popup, shown around each lock minigame.

#include "ui/transitions/AnimationTransitionPopup.h"

namespace qv {

class TransitionPopup : public AnimationTransitionPopup {};

} // namespace qv
