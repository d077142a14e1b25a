#version 330 core
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uMainTex;
uniform int uAlphaTexture; // glyph atlases: the texture is coverage only

out vec4 fragColor;

void main() {
    vec4 texel = texture(uMainTex, vUv);
    fragColor = uAlphaTexture == 1 ? vec4(vColor.rgb, vColor.a * texel.a) : texel * vColor;
}
