#pragma once
// One complete set of fog settings, as a location or a game state wants the scene's fog.

#include "platform/engine/basics/Math.h"
#include "platform/render/RenderSettings.h"

namespace qv {

struct FogConfiguration {
    bool IsFog = false;
    engine::Color Color{0.5f, 0.5f, 0.5f, 1.0f};
    engine::FogMode Mode = engine::FogMode::ExponentialSquared;
    float Density = 0.01f;
    float Start = 0.0f;
    float End = 300.0f;
};

} // namespace qv
