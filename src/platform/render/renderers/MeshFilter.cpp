/*
 * Hands out a private copy of the mesh on request and marks the MeshRenderer dirty when the field
 * changes.
 */
#include "platform/render/renderers/MeshFilter.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // A mesh assigned after the last copy fails this test and gets its own copy.
    if (_instance && sharedMesh == _instance) return _instance;
    _instance = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    if (sharedMesh) _instance->SetName(sharedMesh->GetName() + " Instance");
    sharedMesh = _instance;
    return _instance;
}

void MeshFilter::FieldChanged() {
    if (!gameObject()) return;
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->MarkDirty();
}

} // namespace engine
