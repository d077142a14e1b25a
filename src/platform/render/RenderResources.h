#pragma once
// Handles of everything a render driver keeps on its side (meshes, textures, materials,
// shaders, renderer instances, lights, cameras, canvas items). A handle is given out when the
// object is made and freed when it goes; handles are never reused, so a driver's cache keyed
// by handle can never mistake a new object for a freed one. Drivers learn of freed handles
// from the frame and look the live object up by handle when they need its data.

#include <cstdint>
#include <vector>

namespace engine {

using RenderHandle = std::uint32_t; // 0 is "none"

enum class RenderResourceKind : std::uint8_t { Mesh, Texture, Material, Shader, Instance, Light, Camera, CanvasItem };

class Mesh;
class Texture2D;
class Material;
class Shader;
class Renderer;
class Light;
class Camera;

class RenderResources {
public:
    // Safe from loader threads: assets may be made off the main thread.
    static RenderHandle Create(RenderResourceKind kind, const void* owner);
    static void Free(RenderHandle handle);
    // The live object behind a handle, or nullptr once it was freed (or for a handle of
    // another kind).
    static const Mesh* FindMesh(RenderHandle handle);
    static const Texture2D* FindTexture(RenderHandle handle);
    static const Material* FindMaterial(RenderHandle handle);
    static const Renderer* FindInstance(RenderHandle handle);
    static const Camera* FindCamera(RenderHandle handle);
    static int LiveCount(RenderResourceKind kind);
    // Handles freed since the last call, for the server to hand to its driver.
    static std::vector<RenderHandle> TakeFreed();
    // A mesh, texture or material changed (its version moved): the render server reads the
    // renderers using it again. Each handle is listed once until taken.
    static void NoteChanged(RenderHandle handle);
    // Handles changed since the last call, in ascending order.
    static std::vector<RenderHandle> TakeChanged();

private:
    static const void* Find(RenderHandle handle, RenderResourceKind kind);
};

// A member that holds its object's handle for the object's lifetime. Not copyable: a copied
// object must ask for a handle of its own.
class RenderResourceId {
public:
    RenderResourceId(RenderResourceKind kind, const void* owner) : _handle(RenderResources::Create(kind, owner)) {}
    ~RenderResourceId() { RenderResources::Free(_handle); }
    RenderResourceId(const RenderResourceId&) = delete;
    RenderResourceId& operator=(const RenderResourceId&) = delete;
    RenderHandle get() const { return _handle; }

private:
    RenderHandle _handle;
};

} // namespace engine
