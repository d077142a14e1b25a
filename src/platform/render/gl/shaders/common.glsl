// Shared by the fragment programs: fog as the render settings describe it.
uniform int uFogMode;       // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFogColor;
uniform vec3 uFogParams;    // density, start, end

float FogFactor(float distance) {
    if (uFogMode == 1) {
        float range = max(uFogParams.z - uFogParams.y, 1e-5);
        return clamp((uFogParams.z - distance) / range, 0.0, 1.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFogParams.x * distance), 0.0, 1.0);
    if (uFogMode == 3) {
        float d = uFogParams.x * distance;
        return clamp(exp(-d * d), 0.0, 1.0);
    }
    return 1.0;
}

vec3 ApplyFog(vec3 color, float distance) { return mix(uFogColor.rgb, color, FogFactor(distance)); }
