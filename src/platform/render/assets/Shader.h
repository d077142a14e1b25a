#pragma once
// Shaders by name, the process-wide ids of shader property names, and the global shader values
// that every material sees (the game sets "_UnscaledTime" each frame). The headless driver
// keeps the values; the OpenGL driver feeds them to its programs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/RenderResources.h"

namespace engine {

class Texture2D;

// The built-in programs every driver provides.
enum class ShaderProgram : std::uint8_t { Lit, Unlit, Sprite, UI, Particle, ParticleAdditive, Skybox };

class Shader : public Object {
public:
    // The shader of that name, or nullptr when none is known. The built-in shaders are known
    // from the start; content adds more with Register.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Registers (or returns the already registered) shader of that name.
    static std::shared_ptr<Shader> Register(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // A stable id per property name, the same for the whole process.
    static int PropertyToID(const std::string& name);
    // The name of an id given out by PropertyToID (empty for unknown ids).
    static std::string IDToPropertyName(int id);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(const std::string& name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalVector(const std::string& name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
    static void SetGlobalColor(int id, const Color& value);
    static void SetGlobalColor(const std::string& name, const Color& value) { SetGlobalColor(PropertyToID(name), value); }
    static void SetGlobalTexture(int id, std::shared_ptr<Texture2D> value);
    // Unset globals read as zero (and nullptr for textures).
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(const std::string& name) { return GetGlobalFloat(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(const std::string& name) { return GetGlobalVector(PropertyToID(name)); }
    static Color GetGlobalColor(int id);
    static Color GetGlobalColor(const std::string& name) { return GetGlobalColor(PropertyToID(name)); }
    static std::shared_ptr<Texture2D> GetGlobalTexture(int id);

    explicit Shader(std::string name);
    // Lower queues draw first: 2000 opaque geometry, 3000 transparent.
    int renderQueue = 2000;
    // Which of the drivers' built-in programs draws it, from the name's family ("Unlit/...",
    // "Sprites/...", "UI/...", "Particles/...", "Skybox/..."; anything else is lit).
    ShaderProgram program() const { return _program; }
    RenderHandle handle() const { return _handle.get(); }

private:
    ShaderProgram _program = ShaderProgram::Lit;
    RenderResourceId _handle{RenderResourceKind::Shader, this};
};

} // namespace engine
