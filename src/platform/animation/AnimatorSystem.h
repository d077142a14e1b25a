#pragma once
// The server that advances every enabled animator once a frame, in the animation phase (the tween
// server makes sure it exists first, so animators run before tweens).

#include "platform/animation/Animator.h"
#include "platform/animation/ComponentTickServer.h"

namespace engine {

using AnimatorSystem = ComponentTickServer<Animator>;

} // namespace engine
