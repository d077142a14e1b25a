/*
 * Ties a drawable component to the render server and looks after its materials, sorting layer and
 * world bounds. Awake registers it and the destructor unregisters it; in between, changes are
 * announced through MarkDirty, which does nothing until registration. Material slots are changed
 * by building a new vector and assigning it whole to the tracked field.
 */
#include "platform/render/renderers/Renderer.h"

#include <algorithm>

#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/RenderServer.h"
#include "platform/render/renderers/SortingLayer.h"

namespace engine {

Renderer::~Renderer() {
    if (_server) _server->Unregister(this);
}

void Renderer::Awake() {
    if (!_server) {
        _server = &RenderServer::Get();
        _server->Register(this);
    }
}

// Disabling does not unregister; the server is only told to read the renderer again.
void Renderer::OnEnable() { MarkDirty(); }
void Renderer::OnDisable() { MarkDirty(); }

void Renderer::MarkDirty() {
    if (_server) _server->MarkInstanceDirty(_slot);
}

bool Renderer::isVisible() const { return _server && _server->InstanceVisible(_slot); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    std::vector<std::shared_ptr<Material>> slots = sharedMaterials;
    // An empty list grows to one slot so that index 0 exists; other slots keep their materials.
    if (slots.empty()) slots.resize(1);
    slots[0] = std::move(material);
    sharedMaterials = std::move(slots);
}

bool Renderer::IsInstanceMaterial(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(sharedMaterials.size()) || !sharedMaterials[slot]) return false;
    return std::find(_instances.begin(), _instances.end(), sharedMaterials[slot]) != _instances.end();
}

// The slot must be below the list's size. A material counts as this renderer's own when it is in
// _instances, so putting another shared material in the slot leads to a fresh copy on the next
// call. Two slots sharing one material get separate copies.
std::shared_ptr<Material> Renderer::InstanceOf(std::size_t slot) {
    const std::shared_ptr<Material> current = sharedMaterials[slot];
    if (!current) return nullptr;
    if (IsInstanceMaterial(static_cast<int>(slot))) return current;
    auto copy = std::make_shared<Material>(*current, true);
    // Copies this renderer no longer holds are dropped so the list does not grow forever.
    std::erase_if(_instances, [this](const std::shared_ptr<Material>& m) {
        return std::find(sharedMaterials.begin(), sharedMaterials.end(), m) == sharedMaterials.end();
    });
    // Recorded after the clean-up, which would erase the copy because no slot holds it yet.
    _instances.push_back(copy);
    std::vector<std::shared_ptr<Material>> slots = sharedMaterials;
    slots[slot] = copy;
    sharedMaterials = std::move(slots);
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    return InstanceOf(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) InstanceOf(i);
    return sharedMaterials.value();
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
void Renderer::SetSortingLayerName(const std::string& name) {
    if (name.empty()) return;
    const auto& layers = SortingLayer::layers();
    if (std::none_of(layers.begin(), layers.end(), [&](const SortingLayer& l) { return l.name == name; }))
        Log::Warning("Renderer: no sorting layer named '" + name + "', using \"Default\"");
    sortingLayerID = SortingLayer::NameToID(name);
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    return t ? TransformBounds(t->localToWorldMatrix(), localBounds()) : localBounds();
}

Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local) {
    const Vector3 centre = Vector3(matrix * Vector4(local.center, 1.f));
    // The extents of a box turned by a matrix are the absolute matrix applied to the extents.
    Vector3 extents(0);
    // The matrix is indexed column first. A quarter turn about Z takes extents (2, 1, 0) to (1, 2,
    // 0), still positive despite the matrix's -1 entry.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) extents[row] += std::fabs(matrix[col][row]) * local.extents[col];
    return {centre, extents};
}

} // namespace engine
