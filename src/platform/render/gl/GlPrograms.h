#pragma once
// The driver's built-in GLSL programs, compiled from the sources in shaders/ (built into the
// binary), with the uniform locations each draw sets.

#include <string>

namespace engine {

struct GlProgram {
    unsigned id = 0;
    int viewProjection = -1, eye = -1, mainTex = -1;
    int fogMode = -1, fogColor = -1, fogParams = -1;
    int ambientMode = -1, ambientSky = -1, ambientEquator = -1, ambientGround = -1, glossiness = -1;
    int lightCount = -1, lightPosition = -1, lightColor = -1, lightSpot = -1;
    int roundParticle = -1;
    int screen = -1, alphaTexture = -1;
    int inverseViewProjection = -1, skyTint = -1, groundColor = -1, horizonColor = -1, sunDirection = -1, exposure = -1;
};

struct GlPrograms {
    GlProgram lit, unlit, ui, skybox;
    // False with a logged error naming the program when one does not compile or link.
    bool Build();
    void Release();
};

// The source of a file in shaders/, empty when there is none.
std::string GlShaderSource(const std::string& name);

} // namespace engine
