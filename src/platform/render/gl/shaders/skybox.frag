#version 330 core
// A procedural sky: ground below the horizon, the sky tint fading into the horizon above it,
// a sun disc towards the first directional light.
in vec3 vDirection;

uniform vec3 uSkyTint;
uniform vec3 uGroundColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection; // towards the sun
uniform float uExposure;

out vec4 fragColor;

void main() {
    vec3 d = normalize(vDirection);
    vec3 color = d.y >= 0.0 ? mix(uHorizonColor, uSkyTint, pow(d.y, 0.5)) : mix(uHorizonColor, uGroundColor, min(-d.y * 8.0, 1.0));
    float sun = max(dot(d, uSunDirection), 0.0);
    color += vec3(1.0, 0.95, 0.85) * pow(sun, 400.0);
    fragColor = vec4(color * uExposure, 1.0);
}
