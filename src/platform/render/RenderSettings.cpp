/*
 * Serves the scene's shared look values from the current render server and turns a camera distance
 * into a fog factor, so settings written through the class and the fog computed here read the same
 * data.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/RenderServer.h"

namespace engine {

RenderSettingsData& RenderSettings::Data() { return RenderServer::Get().renderSettings; }

float RenderSettings::FogFactor(float distance) {
    const RenderSettingsData& d = Data();
    if (!d.fog) return 1.f;
    distance = std::max(0.f, distance);
    switch (d.fogMode) {
    case FogMode::Linear: {
        const float span = d.fogEndDistance - d.fogStartDistance;
        // Avoids dividing by a near-zero span; fog becomes a hard step at the end distance.
        if (std::fabs(span) < 1e-6f) return distance < d.fogEndDistance ? 1.f : 0.f;
        return std::clamp((d.fogEndDistance - distance) / span, 0.f, 1.f);
    }
    case FogMode::Exponential:
        return std::clamp(std::exp(-d.fogDensity * distance), 0.f, 1.f);
    case FogMode::ExponentialSquared: {
        const float x = d.fogDensity * distance;
        return std::clamp(std::exp(-x * x), 0.f, 1.f);
    }
    }
    return 1.f;
}

} // namespace engine
