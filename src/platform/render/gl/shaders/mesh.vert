#version 330 core
// Meshes, one or many instances a draw: each instance brings its world matrix and colour.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel; // locations 4..7
layout(location = 8) in vec4 iColor;

uniform mat4 uViewProjection;
uniform vec3 uEye;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDistance;

void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Non-uniform scale bends normals; the inverse transpose keeps them perpendicular.
    vNormal = normalize(transpose(inverse(mat3(iModel))) * aNormal);
    vUv = aUv;
    vColor = aColor * iColor;
    vDistance = length(world.xyz - uEye);
    gl_Position = uViewProjection * world;
}
