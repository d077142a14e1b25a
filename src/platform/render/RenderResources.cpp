/*
 * Keeps one process-wide table of live render objects, giving each a handle and mapping that
 * handle back to its owner pointer. Create adds an entry and Free removes it; handles that were
 * freed or changed gather in two lists until TakeFreed and TakeChanged hand them over and leave
 * them empty. One mutex guards the table, both lists and the counts.
 */
#include "platform/render/RenderResources.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
struct Entry {
    RenderResourceKind kind;
    const void* owner;
    bool changed = false; // listed in `changed`
};
struct Registry {
    std::mutex mutex;
    RenderHandle next = 1;
    std::unordered_map<RenderHandle, Entry> live;
    std::vector<RenderHandle> freed;
    std::vector<RenderHandle> changed;
    // Indexed by the kind's number, so it needs a place for each of the eight kinds, Mesh at 0 to
    // CanvasItem at 7.
    int counts[8] = {};
};
// Never destroyed: static meshes and shaders free their handles during exit, after other
// statics may be gone.
Registry& Resources() {
    static Registry* registry = new Registry;
    return *registry;
}
} // namespace

RenderHandle RenderResources::Create(RenderResourceKind kind, const void* owner) {
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    const RenderHandle handle = r.next++;
    r.live.emplace(handle, Entry{kind, owner});
    ++r.counts[static_cast<int>(kind)];
    return handle;
}

void RenderResources::Free(RenderHandle handle) {
    if (handle == 0) return;
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(handle);
    // A second Free of the same handle ends here, before the count is lowered again.
    if (it == r.live.end()) return;
    --r.counts[static_cast<int>(it->second.kind)];
    // Only kinds a driver keeps data for are reported; the list is drained every frame.
    if (it->second.kind == RenderResourceKind::Mesh || it->second.kind == RenderResourceKind::Texture ||
        it->second.kind == RenderResourceKind::Material)
        r.freed.push_back(handle);
    r.live.erase(it);
}

const void* RenderResources::Find(RenderHandle handle, RenderResourceKind kind) {
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(handle);
    // The kind is compared before the typed finders cast the pointer, so a texture's handle given
    // to FindMesh yields nullptr and not a wrongly typed object.
    return it != r.live.end() && it->second.kind == kind ? it->second.owner : nullptr;
}

const Mesh* RenderResources::FindMesh(RenderHandle h) {
    return static_cast<const Mesh*>(Find(h, RenderResourceKind::Mesh));
}
const Texture2D* RenderResources::FindTexture(RenderHandle h) {
    return static_cast<const Texture2D*>(Find(h, RenderResourceKind::Texture));
}
const Material* RenderResources::FindMaterial(RenderHandle h) {
    return static_cast<const Material*>(Find(h, RenderResourceKind::Material));
}
const Renderer* RenderResources::FindInstance(RenderHandle h) {
    return static_cast<const Renderer*>(Find(h, RenderResourceKind::Instance));
}
const Camera* RenderResources::FindCamera(RenderHandle h) {
    return static_cast<const Camera*>(Find(h, RenderResourceKind::Camera));
}

int RenderResources::LiveCount(RenderResourceKind kind) {
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    return r.counts[static_cast<int>(kind)];
}

std::vector<RenderHandle> RenderResources::TakeFreed() {
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    std::vector<RenderHandle> out;
    out.swap(r.freed);
    return out;
}

void RenderResources::NoteChanged(RenderHandle handle) {
    if (handle == 0) return;
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(handle);
    if (it == r.live.end() || it->second.changed) return;
    it->second.changed = true;
    r.changed.push_back(handle);
}

std::vector<RenderHandle> RenderResources::TakeChanged() {
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    std::vector<RenderHandle> out;
    out.swap(r.changed);
    // Clearing the flag lets a later change list the handle again. One freed since it was noted
    // has no entry to clear but is still returned.
    for (RenderHandle h : out)
        if (auto it = r.live.find(h); it != r.live.end()) it->second.changed = false;
    // RenderServer searches this list with binary_search, which needs it sorted.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
