#pragma once
// The scene's look that is not tied to an object: fog, ambient light and the sky material.
// The values live in the render server of the running engine (so every test starts fresh).

#include <memory>

#include "platform/engine/basics/Math.h"

namespace engine {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

struct RenderSettingsData {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.f};
    float ambientIntensity = 1.f;
    std::shared_ptr<Material> skybox;
};

class RenderSettings {
public:
    static RenderSettingsData& Data();

    static bool fog() { return Data().fog; }
    static void SetFog(bool value) { Data().fog = value; }
    static Color fogColor() { return Data().fogColor; }
    static void SetFogColor(const Color& value) { Data().fogColor = value; }
    static FogMode fogMode() { return Data().fogMode; }
    static void SetFogMode(FogMode value) { Data().fogMode = value; }
    static float fogDensity() { return Data().fogDensity; }
    static void SetFogDensity(float value) { Data().fogDensity = value; }
    static float fogStartDistance() { return Data().fogStartDistance; }
    static void SetFogStartDistance(float value) { Data().fogStartDistance = value; }
    static float fogEndDistance() { return Data().fogEndDistance; }
    static void SetFogEndDistance(float value) { Data().fogEndDistance = value; }

    static AmbientMode ambientMode() { return Data().ambientMode; }
    static void SetAmbientMode(AmbientMode value) { Data().ambientMode = value; }
    static Color ambientSkyColor() { return Data().ambientSkyColor; }
    static void SetAmbientSkyColor(const Color& value) { Data().ambientSkyColor = value; }
    static Color ambientEquatorColor() { return Data().ambientEquatorColor; }
    static void SetAmbientEquatorColor(const Color& value) { Data().ambientEquatorColor = value; }
    static Color ambientGroundColor() { return Data().ambientGroundColor; }
    static void SetAmbientGroundColor(const Color& value) { Data().ambientGroundColor = value; }
    // The flat ambient colour is the sky colour under another name.
    static Color ambientLight() { return Data().ambientSkyColor; }
    static void SetAmbientLight(const Color& value) { Data().ambientSkyColor = value; }
    static float ambientIntensity() { return Data().ambientIntensity; }
    static void SetAmbientIntensity(float value) { Data().ambientIntensity = value; }

    static std::shared_ptr<Material> skybox() { return Data().skybox; }
    static void SetSkybox(std::shared_ptr<Material> value) { Data().skybox = std::move(value); }

    // Fog factor (1 = no fog, 0 = fully fogged) at a distance from the camera, as the drivers
    // compute it; 1 when fog is off.
    static float FogFactor(float distance);
};

} // namespace engine
