// Texture times colour, no lighting: unlit meshes, sprites and particles.
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDistance;

uniform sampler2D uMainTex;
uniform int uRoundParticle; // particles without a texture draw as soft discs

out vec4 fragColor;

void main() {
    vec4 color = texture(uMainTex, vUv) * vColor;
    if (uRoundParticle == 1) {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= clamp((1.0 - r) * 4.0, 0.0, 1.0);
    }
    fragColor = vec4(ApplyFog(color.rgb, vDistance), color.a);
}
