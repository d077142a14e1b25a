/*
 * Switches the engine to the record's ambient mode, then writes the settings belonging to that
 * mode. Values of the other modes are not sent, so Apply leaves whatever the engine held for them.
 */
#include "core/scene/AmbientConfiguration.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AmbientConfiguration::Apply() const {
    using engine::RenderSettings;
    RenderSettings::SetAmbientMode(AmbientMode);
    switch (AmbientMode) {
    case engine::AmbientMode::Skybox:
        RenderSettings::SetAmbientIntensity(AmbientIntensity);
        break;
    case engine::AmbientMode::Trilight:
        // EnvironmentColor has two uses: here it is the sky part of three colors, in Flat mode it
        // is the single ambient light.
        RenderSettings::SetAmbientSkyColor(EnvironmentColor);
        RenderSettings::SetAmbientEquatorColor(EquatorColor);
        RenderSettings::SetAmbientGroundColor(GroundColor);
        break;
    case engine::AmbientMode::Flat:
        RenderSettings::SetAmbientLight(EnvironmentColor);
        break;
    // Any other mode gets the mode switch alone.
    default:
        break;
    }
}

QV_REFLECT_RECORD(AmbientConfiguration)
    .Field("AmbientMode", &AmbientConfiguration::AmbientMode)
    .Field("EnvironmentColor", &AmbientConfiguration::EnvironmentColor)
    .Field("EquatorColor", &AmbientConfiguration::EquatorColor)
    .Field("GroundColor", &AmbientConfiguration::GroundColor)
    .Field("AmbientIntensity", &AmbientConfiguration::AmbientIntensity);

} // namespace qv
