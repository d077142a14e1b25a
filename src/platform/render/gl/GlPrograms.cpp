/*
 * Builds the four GLSL programs from sources compiled into the binary and looks up their uniform
 * locations once, so that a draw sets uniforms by stored number instead of by name. Build passes
 * each source pair to Link, which compiles both halves, links them and fills in the GlProgram; an
 * id of 0 marks a program that does not exist. All of it needs a current OpenGL context, except
 * the plain source lookup.
 */
#include "platform/render/gl/GlPrograms.h"

#include <epoxy/gl.h>

#include <map>
#include <vector>

#include "QvGlShaders.h"
#include "platform/engine/basics/Log.h"

namespace engine {

// Exact match on the name. An unknown name gives an empty string and no error here.
std::string GlShaderSource(const std::string& name) {
    for (const auto& entry : kGlShaderSources)
        if (name == entry.name) return entry.source;
    return {};
}

namespace {
// Returns 0 on failure, with the driver's log written under the label, so callers can test the
// result like a flag. The caller owns the returned shader.
unsigned Compile(unsigned kind, const std::string& source, const std::string& label) {
    const unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GlRenderDriver: shader '" + label + "' does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Link(GlProgram& program, const std::string& vertex, const std::string& fragment, const std::string& label) {
    // Both halves are compiled before either result is tested, so one run logs the errors of both.
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, label + " (vertex)");
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, label + " (fragment)");
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    // A shader attached to a program is only marked for deletion here and goes away together with
    // the program, so Release needs to know the program id alone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
        Log::Error("GlRenderDriver: program '" + label + "' does not link: " + log);
        glDeleteProgram(program.id);
        // Back to 0, so that Release does not delete this program a second time.
        program.id = 0;
        return false;
    }
    // A uniform the linked program does not use gets location -1, and OpenGL silently ignores
    // values set there. That is why one list of names serves all four programs.
    const auto at = [&](const char* name) { return glGetUniformLocation(program.id, name); };
    program.viewProjection = at("uViewProjection");
    program.eye = at("uEye");
    program.mainTex = at("uMainTex");
    program.fogMode = at("uFogMode");
    program.fogColor = at("uFogColor");
    program.fogParams = at("uFogParams");
    program.ambientMode = at("uAmbientMode");
    program.ambientSky = at("uAmbientSky");
    program.ambientEquator = at("uAmbientEquator");
    program.ambientGround = at("uAmbientGround");
    program.glossiness = at("uGlossiness");
    program.lightCount = at("uLightCount");
    program.lightPosition = at("uLightPosition");
    program.lightColor = at("uLightColor");
    program.lightSpot = at("uLightSpot");
    program.roundParticle = at("uRoundParticle");
    program.screen = at("uScreen");
    program.alphaTexture = at("uAlphaTexture");
    program.inverseViewProjection = at("uInverseViewProjection");
    program.skyTint = at("uSkyTint");
    program.groundColor = at("uGroundColor");
    program.horizonColor = at("uHorizonColor");
    program.sunDirection = at("uSunDirection");
    program.exposure = at("uExposure");
    return true;
}

// Fragment programs share the fog code; the version line must come first.
std::string WithCommon(const std::string& fragment) {
    return "#version 330 core\n" + GlShaderSource("common.glsl") + "\n" + fragment;
}
} // namespace

// Stops at the first program that fails, and leaves those built before it alive; the caller must
// then call Release.
bool GlPrograms::Build() {
    const std::string meshVertex = GlShaderSource("mesh.vert");
    // WithCommon supplies the version line, so lit.frag and unlit.frag must not have one of their
    // own. The ui and skybox sources are passed on unchanged.
    return Link(lit, meshVertex, WithCommon(GlShaderSource("lit.frag")), "lit") &&
           Link(unlit, meshVertex, WithCommon(GlShaderSource("unlit.frag")), "unlit") &&
           Link(ui, GlShaderSource("ui.vert"), GlShaderSource("ui.frag"), "ui") &&
           Link(skybox, GlShaderSource("skybox.vert"), GlShaderSource("skybox.frag"), "skybox");
}

// Skips ids of 0, so it works on a half-built set and can be called twice.
void GlPrograms::Release() {
    for (GlProgram* p : {&lit, &unlit, &ui, &skybox})
        if (p->id) {
            glDeleteProgram(p->id);
            p->id = 0;
        }
}

} // namespace engine
