#pragma once
// A shader and the values it is drawn with: a main colour and texture and named float,
// colour, vector and texture properties. Renderers share materials; a renderer's material()
// gives it a private copy so that changes stay on that renderer.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/RenderResources.h"
#include "platform/render/assets/Shader.h"
#include "platform/render/assets/Texture2D.h"
#include "platform/reflect/Tracked.h"

namespace engine {

class Material : public Object, public TrackedOwner {
public:
    // A missing shader falls back to the built-in "Standard".
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    // A copy of every value of the source (the copy's name gets " (Instance)" when asked).
    explicit Material(const Material& source, bool markInstance = false);
    static std::shared_ptr<Material> Create(const std::string& shaderName);

    std::shared_ptr<Shader> shader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    // "_Color" and "_MainTex".
    Color color() const { return GetColor(ColorId()); }
    void SetColor(const Color& value) { SetColor(ColorId(), value); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTexId(), std::move(texture)); }

    void SetFloat(int id, float value) {
        _floats[id] = value;
        Touch();
    }
    void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(int id, const Color& value) {
        _colors[id] = value;
        Touch();
    }
    void SetColor(const std::string& name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetVector(int id, Vector4 value) {
        _vectors[id] = value;
        Touch();
    }
    void SetVector(const std::string& name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetTexture(int id, std::shared_ptr<Texture2D> value) {
        _textures[id] = std::move(value);
        Touch();
    }
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> value) {
        SetTexture(Shader::PropertyToID(name), std::move(value));
    }

    // Unset properties read as zero (colours as white for "_Color", transparent black otherwise).
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(int id) const;
    Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

    void EnableKeyword(const std::string& keyword) {
        _keywords.insert(keyword);
        Touch();
    }
    void DisableKeyword(const std::string& keyword) {
        _keywords.erase(keyword);
        Touch();
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) > 0; }
    void CopyPropertiesFromMaterial(const Material& source);

    // -1 takes the shader's queue.
    int renderQueue() const { return _renderQueue >= 0 || !_shader ? _renderQueue : _shader->renderQueue; }
    void SetRenderQueue(int queue) {
        _renderQueue = queue;
        Touch();
    }
    Tracked<bool> enableInstancing{this, false};
    void FieldChanged() override { Touch(); }

    // Bumped on every change so a driver knows when to read the values again.
    unsigned Version() const { return _version; }
    RenderHandle handle() const { return _handle.get(); }

    static int ColorId();
    static int MainTexId();

private:
    // A change: drivers see the version move, the render server hears of it at once.
    void Touch() {
        ++_version;
        RenderResources::NoteChanged(_handle.get());
    }
    std::shared_ptr<Shader> _shader;
    std::map<int, float> _floats;
    std::map<int, Color> _colors;
    std::map<int, Vector4> _vectors;
    std::map<int, std::shared_ptr<Texture2D>> _textures;
    std::set<std::string> _keywords;
    int _renderQueue = -1;
    unsigned _version = 1;
    RenderResourceId _handle{RenderResourceKind::Material, this};
};

} // namespace engine
