#pragma once
// Base of everything that draws: its materials (shared with other renderers until material()
// makes private copies), sorting layer and order, baked light-map slot, and bounds.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/render/assets/Material.h"
#include "platform/render/RenderDriver.h"
#include "platform/render/RenderResources.h"
#include "platform/reflect/Tracked.h"

namespace engine {

class Mesh;
class RenderServer;
class Texture2D;
class Transform;

// What a renderer draws this frame, in the space of `anchor` (its own transform unless set).
struct RendererDrawData {
    const Mesh* mesh = nullptr; // nothing is drawn without one (particles excepted)
    const Texture2D* texture = nullptr; // replaces the material's main texture (sprites)
    Color tint = Color::White();
    const Transform* anchor = nullptr;
    bool particles = false; // the live particles of the object's system, not a mesh
};

class Renderer : public Behaviour, public TrackedOwner {
public:
    ~Renderer() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Editor fields. Writing the drawn ones tells the render server (see MarkDirty).
    Tracked<std::vector<std::shared_ptr<Material>>> sharedMaterials{this};
    Tracked<int> sortingLayerID{this, 0};
    Tracked<int> sortingOrder{this, 0};
    // Index into the scene's light maps, -1 for none.
    int lightmapIndex = -1;
    // Scale (xy) and offset (zw) of this renderer's rectangle in its light map.
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    bool receiveShadows = true;
    bool castShadows = true;

    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the first material, made on first use; later calls return
    // the same copy. Other renderers sharing the original are not affected by changes to it.
    std::shared_ptr<Material> material();
    // Assigning puts the material in the first slot as it is (shared, not copied).
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Own copies of every slot (as material() does for the first).
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { sharedMaterials = std::move(materials); }
    // Whether the slot holds a copy this renderer made.
    bool IsInstanceMaterial(int slot) const;

    // Empty when the id names no layer.
    std::string sortingLayerName() const;
    // An unknown name warns and takes "Default"; an empty one keeps the current id, so a copy
    // of a renderer on an unlisted id keeps that id.
    void SetSortingLayerName(const std::string& name);

    // Bounds in the object's own space, and the box around them in world space.
    virtual Bounds localBounds() const { return {}; }
    virtual Bounds bounds() const;
    // Drawn by some camera in the last rendered frame.
    bool isVisible() const;

    virtual RendererDrawData DrawData() const { return {}; }
    RenderHandle handle() const { return _handle.get(); }

    // Tells the render server to read this renderer again before the next frame. Setters,
    // tracked fields, enabling and disabling call it; a renderer whose DrawData is pushed
    // (below) calls it whenever what DrawData gives changes.
    void MarkDirty();
    void FieldChanged() override { MarkDirty(); }
    // True when every change of DrawData's result is announced with MarkDirty (a component it
    // reads being destroyed included) and it draws in its own transform's space: the server
    // then keeps it between changes and only watches the transform. Others are read again
    // every frame. The renderer's own destruction and its object's layer changes are told here.
    virtual bool DrawDataPushed() const { return false; }

protected:
    void OnObjectNotice(Notice) override { MarkDirty(); }

private:
    friend class RenderServer;
    std::shared_ptr<Material> InstanceOf(std::size_t slot);
    std::vector<std::shared_ptr<Material>> _instances;
    RenderServer* _server = nullptr;
    int _slot = -1; // in the server's instance table
    RenderResourceId _handle{RenderResourceKind::Instance, this};
    // World placement, recomputed only when the transform or the mesh changed.
    struct Placement {
        unsigned transformVersion = 0;
        const Mesh* mesh = nullptr;
        unsigned meshVersion = 0;
        Matrix4x4 model{1.f};
        Vector3 centre{0};
        float radius = 0;
        // What the material gives the draw, redone only when the material, its version, the
        // texture or its version, the tint or the sorting changed. The texture pointer is only
        // read while what holds it is known alive: the same material (by handle and version),
        // or the renderer's own texture handed again this frame.
        bool stateValid = false;
        RenderHandle material = 0;
        unsigned materialVersion = 0;
        bool instancing = false;
        const Texture2D* texture = nullptr;
        unsigned textureVersion = 0;
        bool textureFromData = false; // the renderer's own texture (a sprite's), not the material's
        Color tint;
        int sortingLayerID = 0, sortingOrder = 0;
        MaterialState state;
        std::uint64_t sortBase = 0;
    } _placement;
};

// World-space box around a local box moved by a matrix.
Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local);

} // namespace engine
