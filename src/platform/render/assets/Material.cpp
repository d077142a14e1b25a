/*
 * Stores a material's values in maps keyed by property id and answers reads with a default where
 * nothing was set. The setters, SetShader and CopyPropertiesFromMaterial end in Touch, which moves
 * the version and notifies the render resources. Values do not depend on the shader, so they
 * survive a change of shader.
 */
#include "platform/render/assets/Material.h"

#include "platform/engine/basics/Log.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : _shader(shader ? std::move(shader) : Shader::Find("Standard")) {
    SetName("New Material");
}

// Object is default-constructed and the handle and version are not taken over, so the copy is a
// render resource of its own. The shader and the instancing flag are copied here because
// CopyPropertiesFromMaterial leaves them out.
Material::Material(const Material& source, bool markInstance) : Object() {
    SetName(markInstance ? source.GetName() + " (Instance)" : source.GetName());
    _shader = source._shader;
    CopyPropertiesFromMaterial(source);
    enableInstancing = source.enableInstancing;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
    auto shader = Shader::Find(shaderName);
    if (!shader) Log::Warning("Material: shader '" + shaderName + "' not found, using Standard");
    // A null shader is passed on deliberately: the constructor replaces it with "Standard".
    return std::make_shared<Material>(shader);
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    _shader = std::move(shader);
    Touch();
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
    _floats = source._floats;
    _colors = source._colors;
    _vectors = source._vectors;
    _textures = source._textures;
    _keywords = source._keywords;
    _renderQueue = source._renderQueue;
    Touch();
}

float Material::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.f : it->second;
}

Color Material::GetColor(int id) const {
    auto it = _colors.find(id);
    if (it != _colors.end()) return it->second;
    return id == ColorId() ? Color::White() : Color::Clear();
}

Vector4 Material::GetVector(int id) const {
    auto it = _vectors.find(id);
    return it == _vectors.end() ? Vector4(0) : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(int id) const {
    // The main colour and texture count as present even when never set, so GetTexture can still
    // return null after a true answer.
    return _floats.count(id) || _colors.count(id) || _vectors.count(id) || _textures.count(id) ||
           id == ColorId() || id == MainTexId();
}

int Material::ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

} // namespace engine
