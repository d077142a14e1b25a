#pragma once
// Shared authored curves, loaded once from the resource named after the class.

#include "core/singletons/ScriptableSingleton.h"
#include "platform/animation/AnimationCurve.h"

namespace qv {

class CurvesStorage : public ScriptableSingleton<CurvesStorage> {
public:
    // Editor data.
    engine::AnimationCurve PingPong;
};

} // namespace qv
