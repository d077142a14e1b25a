#pragma once
// The scene's fog: read it, set it at once, or move it to a new configuration over real
// seconds (so a change keeps going while the game is paused). One change runs at a time; a new
// one takes over from wherever the previous one stood.

#include <memory>

#include "core/scene/FogConfiguration.h"
#include "platform/tween/Tween.h"

namespace qv {

class FogConfigurationConfig;

class RendererUtils {
public:
    static FogConfiguration CurrentFogConfiguration();
    static void Apply(const FogConfiguration& fogConfiguration, float time);
    // An empty asset changes nothing.
    static void Apply(const std::shared_ptr<FogConfigurationConfig>& fogConfiguration, float time);
    static void ApplyFog(const FogConfiguration& fogConfiguration);
    static bool IsFogChanging() { return _fogChangeTween.IsActive(); }

private:
    static engine::Tween _fogChangeTween;
};

} // namespace qv
