/*
 * Copies a location's look into the global render settings. Each flag guards its own group, so a
 * caller can take over the fog, for example, and leave the current sky and ambient light alone.
 */
#include "levels/manager/CommonLevelUtils.h"

#include "core/scene/RendererUtils.h"
#include "levels/catalogue/CommonLocationInfo.h"
#include "platform/render/RenderSettings.h"

namespace qv {

void CommonLevelUtils::ApplyLocationSettings(const CommonLocationInfo& location, CommonLevelCreateConfig flags) {
    using engine::RenderSettings;
    if (HasFlag(flags, CommonLevelCreateConfig::ApplyLocationSkybox)) RenderSettings::SetSkybox(location.SkyboxMaterial);
    if (HasFlag(flags, CommonLevelCreateConfig::ApplyLocationEnvironmentColor)) {
        // The mode is set first, then only the values that belong to it. EnvironmentColor has two
        // uses: the sky part of the three-colour mode and the single colour of the flat one.
        RenderSettings::SetAmbientMode(location.AmbientMode);
        switch (location.AmbientMode) {
        case engine::AmbientMode::Skybox: RenderSettings::SetAmbientIntensity(location.AmbientIntensity); break;
        case engine::AmbientMode::Trilight:
            RenderSettings::SetAmbientSkyColor(location.EnvironmentColor);
            RenderSettings::SetAmbientEquatorColor(location.EquatorColor);
            RenderSettings::SetAmbientGroundColor(location.GroundColor);
            break;
        case engine::AmbientMode::Flat: RenderSettings::SetAmbientLight(location.EnvironmentColor); break;
        default: break;
        }
    }
    if (HasFlag(flags, CommonLevelCreateConfig::ApplyLocationFog)) RendererUtils::Apply(location.FogConfiguration, -1);
}

} // namespace qv
