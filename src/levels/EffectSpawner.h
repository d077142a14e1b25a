#pragma once
// The effect spawner moved to the effects module; this keeps older includes building.

#include "gameplay/effects/EffectSpawner.h"
