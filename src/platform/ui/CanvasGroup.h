#pragma once
// Fades, locks or lets pointers through a whole subtree of UI at once. Groups combine with
// the groups above them unless one ignores its parents.

#include "platform/ui/events/ICanvasRaycastFilter.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) const override {
        return blocksRaycasts;
    }

    // Whether the groups above (and on) the object allow interaction.
    static bool GroupsAllowInteraction(const GameObject* go);
    // The product of the alphas of the groups above (and on) the object.
    static float EffectiveAlpha(const GameObject* go);
};

} // namespace engine
