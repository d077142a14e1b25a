#pragma once
// Runs the lock minigames of a level. Only what the level flow holds is here; the locks code
// completes it.

#include "platform/engine/Component.h"

namespace qv {

class LockController : public engine::Behaviour {};

} // namespace qv
