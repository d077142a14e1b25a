#pragma once
// Fades, locks or lets pointers through a whole subtree of UI at once. Groups combine with
// the groups above them unless one ignores its parents.

#include <vector>

#include "platform/ui/events/ICanvasRaycastFilter.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup;
class GameObject;

// The canvas groups on one object and above it, looked up once and kept while the objects on
// the way up are the same ones and no canvas group has been made or destroyed anywhere since,
// so an element asked every frame walks its parents without a lookup. A group's own fields
// (alpha, interactable, enabled) are read at each call.
class CanvasGroupChain {
public:
    bool AllowsInteraction(const GameObject* go);
    float EffectiveAlpha(const GameObject* go);

private:
    const std::vector<CanvasGroup*>& Groups(const GameObject* go);
    std::vector<const GameObject*> _path;
    std::vector<CanvasGroup*> _groups;
    unsigned _generation = 0;
};

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup();
    ~CanvasGroup() override;
    void OnDestroy() override;
    // Moves on whenever a group is made or destroyed: what CanvasGroupChain compares.
    static unsigned Generation();

    bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) const override {
        return blocksRaycasts;
    }

    // Whether the groups above (and on) the object allow interaction. Each call looks the
    // groups up again; an element asking every frame keeps a CanvasGroupChain.
    static bool GroupsAllowInteraction(const GameObject* go);
    // The product of the alphas of the groups above (and on) the object.
    static float EffectiveAlpha(const GameObject* go);
};

} // namespace engine
