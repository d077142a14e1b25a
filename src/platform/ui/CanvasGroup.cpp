#include "platform/ui/CanvasGroup.h"

#include "platform/engine/objects/GameObject.h"

namespace engine {

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    for (; go; go = go->Parent())
        for (auto* group : go->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    return true;
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    for (; go; go = go->Parent())
        for (auto* group : go->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            a *= group->alpha;
            if (group->ignoreParentGroups) return a;
        }
    return a;
}

} // namespace engine
