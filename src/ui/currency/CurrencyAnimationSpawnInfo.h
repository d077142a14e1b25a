#pragma once
// What a caller passes to play a currency fly animation: where the objects spawn, how many,
// whether the UI is blocked meanwhile, where they fly and which of the panel's animations flies.

#include <functional>
#include <string>

#include "platform/engine/basics/Math.h"

namespace qv {

class CurrencyUiObject;

struct CurrencyAnimationSpawnInfo {
    engine::Vector3 SpawnPosition{0};
    bool IsAnchoredPosition = false;
    bool ShouldOverrideSpawnCount = false;
    int OverridenSpawnCount = 0;
    bool ShouldBlockUi = false;
    bool ShouldUseSpawnZPosition = false;
    bool ShouldOverrideTargetPosition = false;
    engine::Vector3 OverridenTargetPosition{0};
    // The panel's key of the animation; empty means the main one.
    std::string ControllerKey;
    std::function<void(CurrencyUiObject*)> CollideCallback;
};

} // namespace qv
