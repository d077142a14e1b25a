#include "platform/ui/graphics/BaseMeshEffect.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr; }

void BaseMeshEffect::ApplyAll(const Graphic& graphic, UiMesh& mesh) {
    GameObject* go = graphic.gameObject();
    // Most graphics have no effect: the cached single lookup answers for them.
    if (!go || !go->GetComponent<BaseMeshEffect>()) return;
    for (const BaseMeshEffect* effect : go->GetComponents<BaseMeshEffect>())
        if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh);
}

// The graphic's look changed: layouts and anything that keeps its drawing hear of it.
void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetAllDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetAllDirty();
}

} // namespace engine
