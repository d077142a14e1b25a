/*
 * Draws a RenderFrame with OpenGL: views with sky, meshes and particles first, then the UI
 * canvases on top. Init must succeed before anything is drawn; DrawFrame then drops freed
 * resources, picks a target, draws, resolves or copies to the window and swaps. Meshes and
 * textures are uploaded the first time a draw asks for them and again when the version in the
 * frame differs from the cached one. The draw methods share OpenGL state, one instance buffer and
 * the scratch vectors, so the order of binds and the resets at the end of a method matter. A frame
 * can be read back only when it went through the off-screen target.
 */
#include "platform/render/gl/GlRenderDriver.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/basics/Log.h"
#include "platform/render/scene/Light.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/assets/Texture2D.h"

namespace engine {

namespace {
// These two counts set the strides of the vertex layouts and must match what MeshFor,
// DrawParticles and PushInstance write: 12 floats are 48 bytes a vertex, 20 floats are 80 bytes an
// instance.
constexpr int kVertexFloats = 12;   // position 3, normal 3, uv 2, colour 4
constexpr int kInstanceFloats = 20; // matrix 16, colour 4
constexpr int kMaxLights = 8;

// Describes the vertex layout to the vertex array bound at the time, at locations 0 to 3. The byte
// offsets come out as 0, 12, 24 and 32. The buffer must be bound first, because
// glVertexAttribPointer records whichever array buffer is current.
void MeshAttributes(unsigned vbo) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = kVertexFloats * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        offset += sizes[i] * sizeof(float);
    }
}

// Locations 4 to 7 take the four columns of the model matrix and location 8 the colour, since one
// attribute holds at most four floats. The divisor of 1 makes them advance once per instance
// instead of once per vertex.
void InstanceAttributes(unsigned vbo) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(i * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + i, 1);
    }
}

// The matrix is stored column after column without gaps, so its 16 floats can be copied in one go
// in the order InstanceAttributes expects.
void PushInstance(std::vector<float>& out, const Matrix4x4& model, const Color& color) {
    const float* m = &model[0][0];
    out.insert(out.end(), m, m + 16);
    out.insert(out.end(), {color.r, color.g, color.b, color.a});
}

// Whatever is not Lit, sprites included, is drawn with the unlit program.
const GlProgram& ProgramFor(const GlPrograms& programs, ShaderProgram program) {
    return program == ShaderProgram::Lit ? programs.lit : programs.unlit;
}
} // namespace

GlRenderDriver::GlRenderDriver(std::shared_ptr<GlSurface> surface, GlRenderOptions options)
    : _surface(std::move(surface)), _options(options) {}

GlRenderDriver::~GlRenderDriver() { Finish(); }

// Creates everything that lives as long as the driver; a second call after success does nothing.
// On failure the reason goes into `error` and _ready stays false, which makes DrawFrame and
// ReadPixels return at once.
bool GlRenderDriver::Init(RenderServer&, std::string& error) {
    if (_ready) return true;
    if (!_surface || !_surface->MakeCurrent()) {
        error = "no OpenGL context to draw into";
        return false;
    }
    // epoxy gives the version as major times ten plus minor, so 3.3 is 33. OpenGL ES is refused
    // whatever its version, because the shaders are written for desktop GLSL.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        error = "OpenGL 3.3 core is needed, the context offers " + std::to_string(epoxy_gl_version());
        return false;
    }
    if (!_programs.Build()) {
        _programs.Release();
        error = "the shaders do not build (see the log)";
        return false;
    }
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
    // A frame goes straight into the window only where the window has the depth and stencil
    // bits the drawing needs.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The sizes are asked for only where an attachment exists, as asking about a missing one is an
    // OpenGL error. Values that a query leaves unset stay 0 and count as "not there".
    GLint depthType = GL_NONE, stencilType = GL_NONE, depthBits = 0, stencilBits = 0, alphaBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
    if (depthType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    if (stencilType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    // Empties the error queue, so that an error from these queries is not taken for one of a later
    // call.
    while (glGetError() != GL_NO_ERROR) {
    }
    _windowHasDepthStencil = depthBits >= 16 && stencilBits >= 8;
    // A multisampled frame resolves into the window only from the window's own colour format.
    _msaaColorFormat = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;

    // One instance buffer serves all meshes and particles. The vertex arrays refer to it by name,
    // so refilling it with glBufferData before a draw does not disturb their layouts.
    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_dynamicVao);
    glGenBuffers(1, &_dynamicVbo);
    glGenBuffers(1, &_dynamicEbo);
    glBindVertexArray(_dynamicVao);
    MeshAttributes(_dynamicVbo);
    InstanceAttributes(_instanceVbo);
    // The element buffer binding belongs to the bound vertex array, so it has to be made while
    // _dynamicVao is bound. DrawParticles later relies on it and binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynamicEbo);

    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glGenBuffers(1, &_uiEbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    const GLsizei uiStride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiEbo);
    glBindVertexArray(0);
    // The core profile refuses to draw without a vertex array, even when no attribute is read;
    // DrawSky uses this one.
    glGenVertexArrays(1, &_emptyVao);

    // Stands in wherever a draw has no usable texture, so the shaders can sample without a special
    // case.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _ready = true;
    return true;
}

// Does nothing unless Init succeeded, so the destructor can call it after an explicit Finish. The
// context is made current first because the delete calls act on whichever context is current.
void GlRenderDriver::Finish() {
    if (!_ready) return;
    if (_surface) _surface->MakeCurrent();
    for (auto& [handle, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
    _meshes.clear();
    for (auto& [handle, texture] : _textures) glDeleteTextures(1, &texture.id);
    _textures.clear();
    ReleaseTargets();
    const unsigned buffers[] = {_instanceVbo, _dynamicVbo, _dynamicEbo, _uiVbo, _uiEbo};
    glDeleteBuffers(5, buffers);
    const unsigned arrays[] = {_dynamicVao, _uiVao, _emptyVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &_white);
    _programs.Release();
    _ready = false;
}

// Option values of 0 or more override the frame's own setting; a negative one leaves the choice to
// the frame. With a maximum of 4, asking for 8 gives 4, and asking for 1 gives 0, which means no
// multisampling.
int GlRenderDriver::SamplesFor(const RenderFrame& frame) const {
    const int asked = _options.msaaSamples >= 0 ? _options.msaaSamples : frame.antiAliasing;
    const int samples = std::min(asked, _maxSamples);
    return samples >= 2 ? samples : 0;
}

namespace {
// Creates a renderbuffer and attaches it to the framebuffer bound at the time, so the caller must
// bind its own first. The new name is written to `id`, and the caller owns it.
void AttachStorage(unsigned& id, GLenum attachment, GLenum format, int samples, int width, int height) {
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    if (samples)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, id);
}
} // namespace

// Makes the targets fit the frame and keeps them while size, samples and kind stay the same.
// `resolve` asks for the readable off-screen target; without it _fbo stays 0, which is the window.
// With neither `resolve` nor samples nothing is created, and the frame is drawn straight into
// framebuffer 0.
bool GlRenderDriver::EnsureTargets(int width, int height, int samples, bool resolve) {
    if (width == _width && height == _height && samples == _targetSamples && resolve == (_fbo != 0)) return true;
    ReleaseTargets();
    _width = width;
    _height = height;
    _targetSamples = samples;
    if (resolve) {
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        AttachStorage(_color, GL_COLOR_ATTACHMENT0, GL_RGBA8, 0, width, height);
        AttachStorage(_depth, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, 0, width, height);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("GlRenderDriver: the off-screen target is incomplete");
            // Releasing also zeroes the stored size, so the next frame does not match and tries
            // again.
            ReleaseTargets();
            return false;
        }
    }
    if (samples) {
        glGenFramebuffers(1, &_msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
        // Resolved into the off-screen target (RGBA) or into the window (its own format).
        AttachStorage(_msaaColor, GL_COLOR_ATTACHMENT0, resolve ? GL_RGBA8 : _msaaColorFormat, samples, width, height);
        AttachStorage(_msaaDepth, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples, width, height);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Multisampling is a nicety: without it the frame is drawn single-sampled from now on.
            Log::Warning("GlRenderDriver: no multisampled target of " + std::to_string(samples) + " samples; drawing without");
            glDeleteFramebuffers(1, &_msaaFbo);
            glDeleteRenderbuffers(1, &_msaaColor);
            glDeleteRenderbuffers(1, &_msaaDepth);
            _msaaFbo = _msaaColor = _msaaDepth = 0;
            // With a maximum of 0, SamplesFor returns 0 from now on. That equals the
            // _targetSamples set below, so the next frame finds its targets unchanged instead of
            // rebuilding them and warning again.
            _maxSamples = 0;
            _targetSamples = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Copes with a partly built set, as names of 0 are skipped. _hasFrame is cleared because the
// pixels ReadPixels would fetch are gone with the target.
void GlRenderDriver::ReleaseTargets() {
    if (_msaaFbo) glDeleteFramebuffers(1, &_msaaFbo);
    if (_msaaColor) glDeleteRenderbuffers(1, &_msaaColor);
    if (_msaaDepth) glDeleteRenderbuffers(1, &_msaaDepth);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _msaaFbo = _msaaColor = _msaaDepth = _fbo = _color = _depth = 0;
    _width = _height = _targetSamples = 0;
    _hasFrame = false;
}

// Returns the GPU copy of a mesh, uploading it when there is none or its version differs. Null
// means that the handle has no mesh, and the caller skips the draw. An upload leaves the mesh's
// vertex array and vertex buffer bound, so callers must bind what they need afterwards.
const GlRenderDriver::GpuMesh* GlRenderDriver::MeshFor(RenderHandle handle, unsigned version) {
    auto it = _meshes.find(handle);
    if (it != _meshes.end() && it->second.version == version) return &it->second;
    const Mesh* mesh = RenderResources::FindMesh(handle);
    if (!mesh) return nullptr;
    GpuMesh& gpu = _meshes[handle];
    // Buffers and layout are made once per handle. A later version only refills them, but the
    // vertex array still has to be bound, because the index upload below goes to the element
    // buffer recorded in it.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        MeshAttributes(gpu.vbo);
        InstanceAttributes(_instanceVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    } else {
        glBindVertexArray(gpu.vao);
    }
    const auto& positions = mesh->vertices();
    const auto& normals = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& colors = mesh->colors();
    _scratchVertices.clear();
    _scratchVertices.reserve(positions.size() * kVertexFloats);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The number of positions decides the number of vertices. Shorter normal, uv or colour
        // arrays are filled up with an upward normal, uv 0 and white, so the interleaved layout
        // stays complete.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
        const Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
        const Color c = i < colors.size() ? colors[i] : Color::White();
        _scratchVertices.insert(_scratchVertices.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z,
                                                         t.x, t.y, c.r, c.g, c.b, c.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, _scratchVertices.size() * sizeof(float), _scratchVertices.data(),
                 mesh->isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // Copied to 32-bit indices, which is what the draw calls announce with GL_UNSIGNED_INT.
    _scratchIndices.assign(mesh->triangles().begin(), mesh->triangles().end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, _scratchIndices.size() * sizeof(std::uint32_t), _scratchIndices.data(),
                 mesh->isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    gpu.version = version;
    gpu.indexCount = static_cast<int>(_scratchIndices.size());
    return &gpu;
}

// Returns a texture name that can be bound in any case: white for handle 0, for a handle without a
// texture and for an empty texture. An upload changes the binding of the active texture unit, so
// callers bind the returned name themselves.
unsigned GlRenderDriver::TextureFor(RenderHandle handle, unsigned version) {
    if (handle == 0) return _white;
    auto it = _textures.find(handle);
    if (it != _textures.end() && it->second.version == version) return it->second.id;
    const Texture2D* texture = RenderResources::FindTexture(handle);
    if (!texture || texture->width() == 0 || texture->height() == 0) return _white;
    GpuTexture& gpu = _textures[handle];
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are packed without padding. Texture2D keeps the bottom row first, which is also the
    // order glTexImage2D expects, so nothing is flipped.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->RawPixels().data());
    const bool point = texture->filterMode == FilterMode::Point;
    const bool mips = texture->filterMode == FilterMode::Trilinear;
    // Only Trilinear reads smaller levels. The minifying filter must be set for the other modes
    // too, since OpenGL's default expects mipmaps and a texture without them would count as
    // incomplete.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const int wrap = texture->wrapMode == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                     : texture->wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                    : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = version;
    return gpu.id;
}

// Opaque things write depth. Blended ones are still tested against it but leave it alone, so one
// transparent surface does not cut out another drawn after it.
void GlRenderDriver::ApplyBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Alpha has factors of its own. Additive leaves the target's alpha as it was. Normal blending
    // adds the source alpha in full: 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the
    // colour factors would give 0.75 and make the target see-through.
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Sets what stays the same for a whole view. Uniform values are kept per program, so DrawView
// calls this once for each of its two programs and can then switch between them freely.
void GlRenderDriver::SetSceneUniforms(const GlProgram& p, const RenderFrame& frame, const RenderView& view) {
    glUseProgram(p.id);
    const Matrix4x4 vp = view.projection * view.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &vp[0][0]);
    glUniform3f(p.eye, view.eye.x, view.eye.y, view.eye.z);
    glUniform1i(p.mainTex, 0);
    const RenderSettingsData& s = frame.settings;
    // Mode 0 tells the shader that there is no fog, whatever mode the settings hold.
    glUniform1i(p.fogMode, s.fog ? static_cast<int>(s.fogMode) : 0);
    glUniform4f(p.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fogColor.a);
    glUniform3f(p.fogParams, s.fogDensity, s.fogStartDistance, s.fogEndDistance);
    if (p.ambientMode < 0) return; // the unlit program stops here
    const float k = s.ambientIntensity;
    glUniform1i(p.ambientMode, s.ambientMode == AmbientMode::Trilight ? 1 : 0);
    glUniform3f(p.ambientSky, s.ambientSkyColor.r * k, s.ambientSkyColor.g * k, s.ambientSkyColor.b * k);
    glUniform3f(p.ambientEquator, s.ambientEquatorColor.r * k, s.ambientEquatorColor.g * k, s.ambientEquatorColor.b * k);
    glUniform3f(p.ambientGround, s.ambientGroundColor.r * k, s.ambientGroundColor.g * k, s.ambientGroundColor.b * k);
    // The arrays start at zero and are sent whole; uLightCount says how many entries are in use.
    // The first eight lights in frame order that are not area lights get in, and area lights take
    // up no slot.
    float positions[kMaxLights * 4] = {}, colors[kMaxLights * 4] = {}, spots[kMaxLights * 4] = {};
    int count = 0;
    for (const LightItem& light : frame.lights) {
        if (count == kMaxLights) break;
        if (light.type == static_cast<int>(LightType::Area)) continue; // area lights only bake
        const bool directional = light.type == static_cast<int>(LightType::Directional);
        // A spot lights a cone of `spotAngle` degrees around where it shines; w < -1: no cone.
        const bool spot = light.type == static_cast<int>(LightType::Spot);
        // A direction of almost no length cannot be normalised without dividing by about zero, so
        // it becomes +Z.
        const float length = glm::length(light.direction);
        const Vector3 axis = length > 1e-6f ? light.direction / length : Vector3(0, 0, 1);
        spots[count * 4 + 0] = axis.x;
        spots[count * 4 + 1] = axis.y;
        spots[count * 4 + 2] = axis.z;
        // Holds the cosine of half the cone angle: 60 degrees gives cos 30 = 0.866. The clamp
        // keeps the half angle below 90 degrees and the cosine above 0. No cosine is below -1, so
        // -2 cannot be mistaken for a cone.
        spots[count * 4 + 3] = spot ? std::cos(std::clamp(light.spotAngle, 1.f, 179.f) * 0.5f * math::Deg2Rad) : -2.f;
        const Vector3 v = directional ? light.direction : light.position;
        positions[count * 4 + 0] = v.x;
        positions[count * 4 + 1] = v.y;
        positions[count * 4 + 2] = v.z;
        // The fourth component tells the two kinds apart: 0 means xyz is a direction, 1 means it
        // is a position.
        positions[count * 4 + 3] = directional ? 0.f : 1.f;
        colors[count * 4 + 0] = light.color.r * light.intensity;
        colors[count * 4 + 1] = light.color.g * light.intensity;
        colors[count * 4 + 2] = light.color.b * light.intensity;
        // The fourth component of the colour is free, so it carries the light's range.
        colors[count * 4 + 3] = light.range;
        ++count;
    }
    glUniform1i(p.lightCount, count);
    glUniform4fv(p.lightPosition, kMaxLights, positions);
    glUniform4fv(p.lightColor, kMaxLights, colors);
    glUniform4fv(p.lightSpot, kMaxLights, spots);
}

// Fills the view with the sky material's gradient colours and sun. Without a skybox it returns at
// once and the background colour stays visible.
void GlRenderDriver::DrawSky(const RenderFrame& frame, const RenderView& view) {
    const Material* sky = frame.settings.skybox ? frame.settings.skybox.get() : nullptr;
    if (!sky) return;
    const GlProgram& p = _programs.skybox;
    glUseProgram(p.id);
    // Only the rotation of the view: the sky is infinitely far.
    Matrix4x4 rotation = view.view;
    // The fourth column of the view matrix holds the translation. With it reset, moving the camera
    // does not shift the sky, and the inverse turns screen positions back into pure view
    // directions.
    rotation[3] = Vector4(0, 0, 0, 1);
    const Matrix4x4 inverse = glm::inverse(view.projection * rotation);
    glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    const auto colorOr = [&](const char* name, Color fallback) {
        // A missing property and one with alpha 0 both count as unset and give the default.
        return sky->HasProperty(name) && sky->GetColor(name).a > 0 ? sky->GetColor(name) : fallback;
    };
    const Color tint = colorOr("_SkyTint", {0.5f, 0.6f, 0.8f, 1});
    const Color ground = colorOr("_GroundColor", {0.37f, 0.35f, 0.34f, 1});
    const Color horizon = colorOr("_HorizonColor", {0.85f, 0.88f, 0.92f, 1});
    glUniform3f(p.skyTint, tint.r, tint.g, tint.b);
    glUniform3f(p.groundColor, ground.r, ground.g, ground.b);
    glUniform3f(p.horizonColor, horizon.r, horizon.g, horizon.b);
    Vector3 sun(0, 1, 0);
    for (const LightItem& light : frame.lights)
        if (light.type == 1) {
            // Light directions point the way the light travels, so the negated one points towards
            // the sun. Without such a light the sun stands straight up.
            sun = -glm::normalize(light.direction);
            break;
        }
    glUniform3f(p.sunDirection, sun.x, sun.y, sun.z);
    const float exposure = sky->GetFloat("_Exposure");
    glUniform1f(p.exposure, exposure > 0 ? exposure : 1.f);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // The depth buffer is cleared to 1, and GL_LESS would reject a fragment lying exactly on the
    // far plane. Depth writes are off, so everything drawn later covers the sky.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glBindVertexArray(_emptyVao);
    // No buffer feeds these three vertices; the vertex shader has to work out their positions by
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
    // Puts back the state DrawView has set up for the meshes that follow.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

// Turns the batch into camera-facing quads on the CPU and draws them in one call. DrawView has
// already set the blend mode, the texture and the scene uniforms. The item's particleBatch must be
// a valid index into view.particles.
void GlRenderDriver::DrawParticles(const RenderFrame& frame, const RenderView& view, const DrawItem& item) {
    const ParticleBatch& batch = view.particles[item.particleBatch];
    if (batch.quads.empty()) return;
    _scratchVertices.clear();
    _scratchIndices.clear();
    // The normal points back at the viewer: right (1,0,0) and up (0,1,0) have the cross product
    // (0,0,1), which is negated to (0,0,-1).
    const Vector3 right = view.right, up = view.up, normal = -glm::cross(right, up);
    const Vector2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (const ParticleBatch::Quad& q : batch.quads) {
        const std::uint32_t base = static_cast<std::uint32_t>(_scratchVertices.size() / kVertexFloats);
        for (const Vector2& c : corners) {
            // Corners run from -0.5 to 0.5, so q.size is the full edge length, and adding 0.5 to a
            // corner gives its uv from 0 to 1.
            const Vector3 p = q.position + (right * c.x + up * c.y) * q.size;
            _scratchVertices.insert(_scratchVertices.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z, c.x + 0.5f,
                                                             c.y + 0.5f, q.color.r, q.color.g, q.color.b, q.color.a});
        }
        // Two triangles share the quad's four vertices. The second quad starts after 48 floats, so
        // its base is 4 and its indices are 4, 5, 6, 4, 6, 7.
        _scratchIndices.insert(_scratchIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, _scratchVertices.size() * sizeof(float), _scratchVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, _scratchIndices.size() * sizeof(std::uint32_t), _scratchIndices.data(), GL_STREAM_DRAW);
    _instanceData.clear();
    // The corners are already in world space, so the single instance has an identity matrix and
    // carries just the item's colour.
    PushInstance(_instanceData, Matrix4x4(1.f), item.state.color);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, _instanceData.size() * sizeof(float), _instanceData.data(), GL_STREAM_DRAW);
    const GlProgram& p = _programs.unlit;
    glUseProgram(p.id);
    // Particles without a texture are drawn round by the shader. The flag is set back to 0 below
    // because the unlit program keeps it, and later meshes use the same program.
    glUniform1i(p.roundParticle, item.state.texture == 0 ? 1 : 0);
    glDisable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(_scratchIndices.size()), GL_UNSIGNED_INT, nullptr, 1);
    ++_drawCalls;
    glUniform1i(p.roundParticle, 0);
    glEnable(GL_CULL_FACE);
}

// Draws one camera's picture into its rectangle of the current target: clear, sky, then the
// batches in the order BatchDrawItems gives them. An empty rectangle draws nothing.
void GlRenderDriver::DrawView(const RenderFrame& frame, const RenderView& view) {
    const int x = static_cast<int>(view.pixelRect.x), y = static_cast<int>(view.pixelRect.y);
    const int w = static_cast<int>(view.pixelRect.width + 0.5f), h = static_cast<int>(view.pixelRect.height + 0.5f);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor and the write masks. The scissor keeps
    // the clear inside this view's rectangle, and the masks are opened so that depth and colour
    // really get cleared.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color bg = view.background;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    GLbitfield clear = 0;
    // Flag 1 clears everything and then draws the sky, 2 clears everything to the background
    // colour, 4 clears nothing, and other values clear depth and stencil but keep the colours.
    if (view.clearFlags == 1 || view.clearFlags == 2) clear |= GL_COLOR_BUFFER_BIT;
    if (view.clearFlags != 4) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (clear) glClear(clear);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // front faces wind clockwise as the viewer sees them
    if (view.clearFlags == 1) DrawSky(frame, view);

    SetSceneUniforms(_programs.unlit, frame, view);
    SetSceneUniforms(_programs.lit, frame, view);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch& batch : BatchDrawItems(view.items)) {
        // The first item speaks for the whole batch: program, blend mode, texture, material and
        // mesh are taken from it. Items of a batch may differ only in model matrix and colour,
        // which go into the instance buffer.
        const DrawItem& first = view.items[batch.first];
        ApplyBlend(first.state.blend);
        glUseProgram(ProgramFor(_programs, first.state.program).id);
        if (first.state.program == ShaderProgram::Lit)
            glUniform1f(_programs.lit.glossiness,
                        first.state.material ? [&] {
                            // A handle that no longer leads to a material gives 0, the same as no
                            // material at all.
                            const Material* m = RenderResources::FindMaterial(first.state.material);
                            return m ? m->GetFloat("_Glossiness") : 0.f;
                        }()
                                             : 0.f);
        glBindTexture(GL_TEXTURE_2D, TextureFor(first.state.texture, first.state.textureVersion));
        if (first.kind == DrawKind::Particles) {
            DrawParticles(frame, view, first);
            continue;
        }
        // Must come before the instance upload: MeshFor may bind its own vertex buffer, and the
        // glBufferData below writes to whichever buffer is bound.
        const GpuMesh* mesh = MeshFor(first.mesh, first.meshVersion);
        if (!mesh || mesh->indexCount == 0) continue;
        // Sprites and two-sided things are flat: their back must show too.
        if (first.state.program == ShaderProgram::Sprite) glDisable(GL_CULL_FACE);
        _instanceData.clear();
        for (int i = batch.first; i < batch.first + batch.count; ++i)
            PushInstance(_instanceData, view.items[i].model, view.items[i].state.color);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, _instanceData.size() * sizeof(float), _instanceData.data(), GL_STREAM_DRAW);
        glBindVertexArray(mesh->vao);
        // An indexCount of 0 or less draws the whole mesh. Otherwise the part is cut to what the
        // mesh has: 12 indices from index 30 of a 36-index mesh become 6, and a start past the end
        // leaves nothing to draw.
        const int count = first.indexCount > 0 ? std::min(first.indexCount, mesh->indexCount - first.firstIndex) : mesh->indexCount;
        if (count > 0)
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<std::size_t>(first.firstIndex) * sizeof(std::uint32_t)),
                                    batch.count);
        ++_drawCalls;
        if (first.state.program == ShaderProgram::Sprite) glEnable(GL_CULL_FACE);
    }
    // Turns blending off and depth writes on again for whatever is drawn next.
    ApplyBlend(BlendMode::Opaque);
    glDisable(GL_SCISSOR_TEST);
}

// Draws one UI canvas over the finished views, in batch order and without depth test or culling.
// It covers the whole target, whose size EnsureTargets has stored in _width and _height.
void GlRenderDriver::DrawCanvas(const RenderFrame& frame, const UiCanvasDraw& canvas) {
    if (canvas.indices.empty() || canvas.batches.empty()) return;
    const GlProgram& p = _programs.ui;
    glUseProgram(p.id);
    glUniform2f(p.screen, static_cast<float>(_width), static_cast<float>(_height));
    glUniform1i(p.mainTex, 0);
    glViewport(0, 0, _width, _height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBufferData(GL_ARRAY_BUFFER, canvas.vertices.size() * sizeof(UiVertex), canvas.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, canvas.indices.size() * sizeof(std::uint32_t), canvas.indices.data(), GL_STREAM_DRAW);
    // Mask depths start from 0 in each canvas. The scissor must be off here, or part of the
    // stencil would keep old values; DrawView and this method both switch it off at their end.
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : canvas.batches) {
        // A batch that reaches outside the index list is skipped, since OpenGL would read past the
        // end of the buffer.
        if (batch.indexCount <= 0 || batch.firstIndex < 0 ||
            static_cast<std::size_t>(batch.firstIndex + batch.indexCount) > canvas.indices.size())
            continue;
        if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The clamp to 0 matters because a negative size is an OpenGL error that would leave
            // the previous batch's rectangle in force.
            glScissor(static_cast<int>(std::floor(batch.clipRect.x)), static_cast<int>(std::floor(batch.clipRect.y)),
                      std::max(0, static_cast<int>(std::ceil(batch.clipRect.width))),
                      std::max(0, static_cast<int>(std::ceil(batch.clipRect.height))));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (batch.stencilWrite || batch.stencilPop) {
            // A mask raises the stencil inside its shape from its depth to the next one, and
            // lowers it back after its children.
            glStencilFunc(GL_EQUAL, batch.stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, batch.stencilPop ? GL_DECR : GL_INCR);
            // The pop draws the shape a second time just for the stencil, so it must not write
            // colour over the children. A mask with colorWrite off stays invisible but still
            // clips.
            const GLboolean color = batch.colorWrite && !batch.stencilPop;
            glColorMask(color, color, color, color);
        } else {
            glStencilFunc(GL_EQUAL, batch.stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
        glUniform1i(p.alphaTexture, batch.alphaTexture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture, batch.textureVersion));
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++_drawCalls;
    }
    // Left as they are, a closed colour mask or a small scissor rectangle would also limit later
    // clears and draws.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
}

// Draws and shows one frame. Without Init, a context or a usable size it returns without swapping,
// so the window keeps its last picture.
void GlRenderDriver::DrawFrame(const RenderFrame& frame) {
    if (!_ready || !_surface->MakeCurrent()) return;
    // Done before anything is drawn, so that no draw finds a GPU copy of a freed resource. A
    // handle is looked up in both caches because it does not say here which kind it was.
    for (RenderHandle handle : frame.freed) {
        if (auto it = _meshes.find(handle); it != _meshes.end()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            _meshes.erase(it);
        }
        if (auto it = _textures.find(handle); it != _textures.end()) {
            glDeleteTextures(1, &it->second.id);
            _textures.erase(it);
        }
    }
    if (frame.vSyncCount != _swapInterval) {
        // The surface is asked only when the wanted interval changes. The value is remembered
        // whether or not it was accepted, so a refusal is not retried every frame.
        _surface->SetSwapInterval(frame.vSyncCount);
        _swapInterval = frame.vSyncCount;
    }
    const Vector2Int drawable = _surface->DrawableSize();
    const int width = frame.screenWidth > 0 ? frame.screenWidth : drawable.x;
    const int height = frame.screenHeight > 0 ? frame.screenHeight : drawable.y;
    if (width <= 0 || height <= 0) return;
    // Straight into the window when the frame is its size and need not stay readable; a
    // multisampled frame is then resolved into it. Otherwise through the off-screen target,
    // copied (scaled) to the window.
    const bool windowSized = drawable.x == width && drawable.y == height;
    const bool direct = windowSized && !_options.keepFrames && _windowHasDepthStencil && !_windowResolveFails;
    if (!EnsureTargets(width, height, SamplesFor(frame), !direct)) return;
    // Taken after EnsureTargets, which may have fallen back to 0 samples.
    _samples = _targetSamples;
    _drawCalls = 0;
    _copies = 0;
    // The multisampled target comes first, then the off-screen one; when both are 0 this binds the
    // window itself.
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo ? _msaaFbo : _fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const RenderView& view : frame.views) DrawView(frame, view);
    for (const UiCanvasDraw& canvas : frame.canvases) DrawCanvas(frame, canvas);
    if (_msaaFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
        // Old errors are removed first, so that the check after the blit tells about this blit
        // alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        // Resolving multisampled pixels needs source and destination of the same size, so any
        // scaling is left to the copy from _fbo further down.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++_copies;
        if (!_fbo && glGetError() != GL_NO_ERROR) {
            // The window's format does not take the resolve: go through the off-screen target
            // from the next frame on.
            Log::Warning("GlRenderDriver: the window does not take a multisampled frame; drawing off-screen");
            _windowResolveFails = true;
        }
    }
    if (_fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (drawable.x > 0 && drawable.y > 0) {
            if (!windowSized) {
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            // Stretches the frame over the whole window. A 1280 x 720 frame in a 1920 x 1080
            // window is enlarged 1.5 times with smoothing; at equal size the pixels are copied
            // exactly.
            glBlitFramebuffer(0, 0, width, height, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                              windowSized ? GL_NEAREST : GL_LINEAR);
            ++_copies;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // After a swap the content of the window's back buffer is undefined, so only a frame kept in
    // _fbo counts as readable.
    _hasFrame = _fbo != 0;
    _drewIntoWindow = !_fbo;
    _surface->SwapBuffers();
}

// Takes effect with the next DrawFrame, which then chooses its target anew. After switching it on,
// a frame must be drawn before ReadPixels can rely on finding one.
void GlRenderDriver::SetKeepFrames(bool keep) { _options.keepFrames = keep; }

// Returns a copy of the last frame as a new texture, or null when that frame went straight into
// the window or its target has been released. It reads _fbo, which is single-sampled and already
// holds the resolved picture.
std::shared_ptr<Texture2D> GlRenderDriver::ReadPixels() {
    if (!_ready || !_hasFrame || !_surface->MakeCurrent()) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_width) * _height * 4);
    // Software renderers may still be drawing the frame on their own threads; wait for it.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    // Rows come without padding and bottom row first, just as Texture2D stores them, so the buffer
    // has the exact size SetRawPixels checks for and can be moved in unchanged.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    auto texture = std::make_shared<Texture2D>();
    texture->SetName("Screenshot");
    texture->SetRawPixels(_width, _height, std::move(pixels));
    return texture;
}

} // namespace engine
