/*
 * Reads and writes the engine's global fog, at once or through one linear tween held in a static
 * handle. A timed change takes the current fog as its start, and each tick builds an in-between
 * configuration that goes through the same write as an immediate change. The asset overload only
 * unwraps its configuration and joins that path.
 */
#include "core/scene/RendererUtils.h"

#include <algorithm>

#include "core/scene/FogConfigurationConfig.h"
#include "platform/engine/basics/Log.h"
#include "platform/tween/Tweens.h"

namespace qv {

engine::Tween RendererUtils::_fogChangeTween;

FogConfiguration RendererUtils::CurrentFogConfiguration() {
    using engine::RenderSettings;
    FogConfiguration current;
    current.IsFog = RenderSettings::fog();
    current.Color = RenderSettings::fogColor();
    current.Mode = RenderSettings::fogMode();
    current.Density = RenderSettings::fogDensity();
    current.Start = RenderSettings::fogStartDistance();
    current.End = RenderSettings::fogEndDistance();
    return current;
}

void RendererUtils::ApplyFog(const FogConfiguration& fogConfiguration) {
    using engine::RenderSettings;
    RenderSettings::SetFog(fogConfiguration.IsFog);
    // With fog off, the color, mode, density and distances in the engine keep their old values.
    if (!fogConfiguration.IsFog) return;
    RenderSettings::SetFogColor(fogConfiguration.Color);
    RenderSettings::SetFogMode(fogConfiguration.Mode);
    RenderSettings::SetFogDensity(fogConfiguration.Density);
    RenderSettings::SetFogStartDistance(fogConfiguration.Start);
    RenderSettings::SetFogEndDistance(fogConfiguration.End);
}

void RendererUtils::Apply(const FogConfiguration& fogConfiguration, float time) {
    // Killed without jumping to its end, so the start read below is the fog as it stands midway.
    if (_fogChangeTween.IsActive()) _fogChangeTween.Kill(false);
    _fogChangeTween = {};

    // A fog switched on or off has nothing to blend from, so it changes at once.
    if (!(time > 0) || engine::RenderSettings::fog() != fogConfiguration.IsFog) {
        // A zero, negative or NaN time also lands here, since the negated comparison is true for
        // all three.
        ApplyFog(fogConfiguration);
        return;
    }
    const FogConfiguration start = CurrentFogConfiguration();
    const FogConfiguration target = fogConfiguration;
    // The getter and the setter both own this value, so it lives as long as the tween needs it
    // after this function returns.
    auto progress = std::make_shared<float>(0.0f);
    _fogChangeTween =
        engine::Tweens::To<float>([progress] { return *progress; },
                                  [progress, start, target](float value) {
                                      *progress = value;
                                      const float v = std::clamp(value, 0.0f, 1.0f);
                                      FogConfiguration step;
                                      step.IsFog = target.IsFog;
                                      // A mode has no in-between value, so the target's applies
                                      // from the first step.
                                      step.Mode = target.Mode;
                                      step.Color = engine::Color::Lerp(start.Color, target.Color, v);
                                      // Going from 0.01 to 0.03, v = 0.25 gives 0.015.
                                      step.Density = start.Density + (target.Density - start.Density) * v;
                                      step.Start = start.Start + (target.Start - start.Start) * v;
                                      step.End = start.End + (target.End - start.End) * v;
                                      ApplyFog(step);
                                  },
                                  1.0f, time)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([] { _fogChangeTween = {}; });
}

void RendererUtils::Apply(const std::shared_ptr<FogConfigurationConfig>& fogConfiguration, float time) {
    if (!fogConfiguration) {
        engine::Log::Error("RendererUtils: no fog configuration to apply");
        return;
    }
    Apply(fogConfiguration->Configuration(), time);
}

} // namespace qv
