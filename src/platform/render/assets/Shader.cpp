/*
 * Keeps one process-wide registry of shaders and property ids, and passes global shader values
 * through to the RenderServer. Find, Register and RegisteredNames lock the registry and make sure
 * the built-in shaders are in it, so whichever runs first fills it. Property names become ids
 * through a separate table under the same lock, and the global setters and getters use such ids as
 * keys into the RenderServer's maps.
 */
#include "platform/render/assets/Shader.h"

#include <mutex>
#include <unordered_map>

#include "platform/render/RenderServer.h"

namespace engine {

namespace {
struct Registry {
    std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    // Registration order, which the unordered map does not keep.
    std::vector<std::string> order;
    std::unordered_map<std::string, int> propertyIds;
    std::vector<std::string> propertyNames;
    std::mutex mutex; // property ids may be asked for from loader threads
};
Registry& Shaders() {
    static Registry registry;
    return registry;
}
// The caller must hold the registry's mutex, which is not recursive: calling Register from here
// would deadlock. A known name gives back the same object, so a change to its queue is shared.
std::shared_ptr<Shader> RegisterLocked(Registry& r, const std::string& name) {
    auto it = r.shaders.find(name);
    if (it != r.shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(name);
    r.shaders.emplace(name, shader);
    r.order.push_back(name);
    return shader;
}
void EnsureBuiltIns(Registry& r) {
    // An empty map means the built-ins are still to be added, so this must run before any other
    // registration; otherwise one custom shader would keep them out.
    if (!r.shaders.empty()) return;
    for (const char* name : {"Standard", "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default",
                             "UI/Default", "Skybox/Procedural", "Skybox/6 Sided", "Particles/Standard Unlit",
                             "Legacy Shaders/Particles/Additive", "Mobile/Diffuse", "Hidden/InternalErrorShader"})
        RegisterLocked(r, name);
    // These names must also be in the list above: operator[] would insert a null pointer for a
    // missing one, and the assignment would dereference it.
    for (const char* name : {"Unlit/Transparent", "Sprites/Default", "UI/Default", "Particles/Standard Unlit",
                             "Legacy Shaders/Particles/Additive"})
        r.shaders[name]->renderQueue = 3000;
    r.shaders["Skybox/Procedural"]->renderQueue = 1000;
    r.shaders["Skybox/6 Sided"]->renderQueue = 1000;
}
} // namespace

Shader::Shader(std::string name) {
    const auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    // Particles are matched anywhere in the name: "Legacy Shaders/Particles/Additive" becomes
    // ParticleAdditive, while "Mobile/Diffuse" matches no family and stays Lit.
    if (starts("Unlit/")) _program = ShaderProgram::Unlit;
    else if (starts("Sprites/")) _program = ShaderProgram::Sprite;
    else if (starts("UI/")) _program = ShaderProgram::UI;
    else if (starts("Skybox/")) _program = ShaderProgram::Skybox;
    else if (name.find("Particles/") != std::string::npos)
        _program = name.find("Additive") != std::string::npos ? ShaderProgram::ParticleAdditive : ShaderProgram::Particle;
    // Comes last, because the tests above read the name that is moved away here.
    SetName(std::move(name));
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    Registry& r = Shaders();
    std::lock_guard lock(r.mutex);
    EnsureBuiltIns(r);
    auto it = r.shaders.find(name);
    return it == r.shaders.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Register(const std::string& name) {
    Registry& r = Shaders();
    std::lock_guard lock(r.mutex);
    EnsureBuiltIns(r);
    return RegisterLocked(r, name);
}

std::vector<std::string> Shader::RegisteredNames() {
    Registry& r = Shaders();
    std::lock_guard lock(r.mutex);
    EnsureBuiltIns(r);
    return r.order;
}

int Shader::PropertyToID(const std::string& name) {
    Registry& r = Shaders();
    std::lock_guard lock(r.mutex);
    auto it = r.propertyIds.find(name);
    if (it != r.propertyIds.end()) return it->second;
    // Ids start at 1 and lie one above the index in propertyNames: the third name gets 3 and sits
    // at index 2. Entries are not removed, so an id keeps its name.
    const int id = static_cast<int>(r.propertyNames.size()) + 1;
    r.propertyIds.emplace(name, id);
    r.propertyNames.push_back(name);
    return id;
}

std::string Shader::IDToPropertyName(int id) {
    Registry& r = Shaders();
    std::lock_guard lock(r.mutex);
    if (id < 1 || id > static_cast<int>(r.propertyNames.size())) return {};
    return r.propertyNames[id - 1];
}

// Floats, vectors and colours share one store per kind; a colour is a vector (r, g, b, a).
void Shader::SetGlobalFloat(int id, float value) { RenderServer::Get().globalFloats[id] = value; }
void Shader::SetGlobalVector(int id, Vector4 value) { RenderServer::Get().globalVectors[id] = value; }
// A colour and a vector set under the same id overwrite each other.
void Shader::SetGlobalColor(int id, const Color& value) {
    RenderServer::Get().globalVectors[id] = Vector4(value.r, value.g, value.b, value.a);
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture2D> value) {
    RenderServer::Get().globalTextures[id] = std::move(value);
}

float Shader::GetGlobalFloat(int id) {
    const auto& m = RenderServer::Get().globalFloats;
    // Looked up with find, so reading an unset id adds no entry to the map.
    auto it = m.find(id);
    return it == m.end() ? 0.f : it->second;
}
Vector4 Shader::GetGlobalVector(int id) {
    const auto& m = RenderServer::Get().globalVectors;
    auto it = m.find(id);
    return it == m.end() ? Vector4(0) : it->second;
}
Color Shader::GetGlobalColor(int id) {
    const Vector4 v = GetGlobalVector(id);
    return {v.x, v.y, v.z, v.w};
}
std::shared_ptr<Texture2D> Shader::GetGlobalTexture(int id) {
    const auto& m = RenderServer::Get().globalTextures;
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}

} // namespace engine
