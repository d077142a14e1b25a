/*
 * Hands over the shared mesh as it is, and places the bounds by the root bone if set, otherwise by
 * the object's transform.
 */
#include "platform/render/renderers/SkinnedMeshRenderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::localBounds() const {
    // A zero-size box centred off the origin still counts as set.
    const bool hasOwn = skinnedBounds.extents != Vector3(0) || skinnedBounds.center != Vector3(0);
    if (hasOwn || !sharedMesh) return skinnedBounds;
    return sharedMesh->bounds();
}

RendererDrawData SkinnedMeshRenderer::DrawData() const {
    RendererDrawData data;
    data.mesh = sharedMesh.get();
    return data;
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform* anchor = rootBone ? rootBone.Get() : transform();
    return anchor ? TransformBounds(anchor->localToWorldMatrix(), localBounds()) : localBounds();
}

} // namespace engine
