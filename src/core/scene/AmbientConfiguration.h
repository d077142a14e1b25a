#pragma once
// The scene's ambient light as one authored record; Apply hands the values that its mode uses
// to the engine.

#include "platform/engine/basics/Math.h"
#include "platform/render/RenderSettings.h"

namespace qv {

class AmbientConfiguration {
public:
    engine::AmbientMode AmbientMode = engine::AmbientMode::Flat;
    engine::Color EnvironmentColor{0.2f, 0.2f, 0.2f, 1.0f};
    engine::Color EquatorColor{0.2f, 0.2f, 0.2f, 1.0f};
    engine::Color GroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    float AmbientIntensity = 1.0f;

    void Apply() const;
};

} // namespace qv
