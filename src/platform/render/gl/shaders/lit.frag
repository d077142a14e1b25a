// Lambert diffuse with a Blinn highlight, ambient from the render settings, then fog.
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDistance;

uniform sampler2D uMainTex;
uniform vec3 uEye;
uniform int uAmbientMode;   // 0 flat (sky colour), 1 trilight
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform float uGlossiness;

const int kMaxLights = 8;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];  // w = 0: directional (xyz the direction it shines)
uniform vec4 uLightColor[kMaxLights];     // rgb * intensity, a = range
uniform vec4 uLightSpot[kMaxLights];      // xyz where a spot shines, w the cosine of half its cone (< -1: no cone)

out vec4 fragColor;

vec3 Ambient(vec3 n) {
    if (uAmbientMode == 1) {
        float up = n.y;
        return up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
    }
    return uAmbientSky;
}

void main() {
    vec4 albedo = texture(uMainTex, vUv) * vColor;
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    vec3 light = Ambient(n);
    vec3 highlight = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float attenuation = 1.0;
        if (uLightPosition[i].w == 0.0) {
            toLight = -normalize(uLightPosition[i].xyz);
        } else {
            vec3 d = uLightPosition[i].xyz - vWorld;
            float range = max(uLightColor[i].a, 1e-4);
            attenuation = clamp(1.0 - length(d) / range, 0.0, 1.0);
            attenuation *= attenuation;
            toLight = normalize(d);
            if (uLightSpot[i].w > -1.5) {
                // Full inside the cone, fading over its outer tenth.
                float cosine = dot(-toLight, uLightSpot[i].xyz);
                float edge = max((1.0 - uLightSpot[i].w) * 0.1, 1e-4);
                attenuation *= clamp((cosine - uLightSpot[i].w) / edge, 0.0, 1.0);
            }
        }
        float diffuse = max(dot(n, toLight), 0.0);
        light += uLightColor[i].rgb * diffuse * attenuation;
        if (uGlossiness > 0.0 && diffuse > 0.0) {
            float power = exp2(10.0 * uGlossiness + 1.0);
            highlight += uLightColor[i].rgb * pow(max(dot(n, normalize(toLight + toEye)), 0.0), power) * uGlossiness * attenuation;
        }
    }
    vec3 color = albedo.rgb * light + highlight;
    fragColor = vec4(ApplyFog(color, vDistance), albedo.a);
}
