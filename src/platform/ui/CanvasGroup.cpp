#include "platform/ui/CanvasGroup.h"

#include "platform/engine/objects/GameObject.h"

namespace engine {

namespace {
unsigned g_generation = 1;
// Both rules walk the groups from the object up: disabled groups do not count, nor do ones
// destroyed this frame (a kept chain still holds them until the frame's end), and one that
// ignores its parents ends the walk.
template <typename Groups> bool AllowInteraction(const Groups& groups) {
    for (const CanvasGroup* group : groups) {
        if (!group->IsAlive() || !group->enabled()) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) return true;
    }
    return true;
}
template <typename Groups> float Alpha(const Groups& groups) {
    float a = 1;
    for (const CanvasGroup* group : groups) {
        if (!group->IsAlive() || !group->enabled()) continue;
        a *= group->alpha;
        if (group->ignoreParentGroups) return a;
    }
    return a;
}
std::vector<CanvasGroup*> GroupsUpFrom(const GameObject* go) {
    std::vector<CanvasGroup*> groups;
    for (; go; go = go->Parent())
        for (auto* group : go->GetComponents<CanvasGroup>()) groups.push_back(group);
    return groups;
}
} // namespace

CanvasGroup::CanvasGroup() { ++g_generation; }
CanvasGroup::~CanvasGroup() { ++g_generation; }
// A destroyed group stops counting at once, before its memory goes.
void CanvasGroup::OnDestroy() { ++g_generation; }
unsigned CanvasGroup::Generation() { return g_generation; }

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) { return AllowInteraction(GroupsUpFrom(go)); }

float CanvasGroup::EffectiveAlpha(const GameObject* go) { return Alpha(GroupsUpFrom(go)); }

bool CanvasGroupChain::AllowsInteraction(const GameObject* go) { return AllowInteraction(Groups(go)); }

float CanvasGroupChain::EffectiveAlpha(const GameObject* go) { return Alpha(Groups(go)); }

const std::vector<CanvasGroup*>& CanvasGroupChain::Groups(const GameObject* go) {
    // Any group made or destroyed anywhere changes the generation, so the kept groups are alive
    // and, the objects up the way being the same ones, still all the groups there are.
    if (_generation == g_generation) {
        std::size_t i = 0;
        const GameObject* p = go;
        while (p && i < _path.size() && _path[i] == p) {
            p = p->Parent();
            ++i;
        }
        if (!p && i == _path.size()) return _groups;
    }
    _generation = g_generation;
    _path.clear();
    for (const GameObject* p = go; p; p = p->Parent()) _path.push_back(p);
    _groups = GroupsUpFrom(go);
    return _groups;
}

} // namespace engine
