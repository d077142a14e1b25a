#pragma once
// Scene-object helpers: finding children by name, the template name of an instance, placing
// and turning UI rects, and keeping a list of instantiated UI parts at a wanted count.

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponentCreate.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace qv {

class ComponentUtils {
public:
    // Breadth-first over parent and every descendant, active or not, parent first; the first
    // whose name equals aName exactly, or nullptr.
    static engine::Transform* FindDeepChild(engine::Transform* parent, std::string_view aName);
    // Depth-first over the transform and its active descendants; the first whose name contains
    // subString, or nullptr.
    static engine::Transform* FindChildRecursively(engine::Transform* transform, std::string_view subString);
    // The name without any "(Clone)" and without surrounding white space: "Coin (Clone)" gives "Coin".
    static std::string OriginalName(const engine::GameObject* gameObject);
    // Kept for callers that order parts; the order of components carries no meaning here.
    static void SetComponentIndex(engine::Component* component, int index);

    // Lays the element out now instead of at the UI's next rebuild pass.
    static void Rebuild(engine::RectTransform* rect);
    // Size and centre of the element from a rectangle whose (x, y) is its lower-left corner.
    static void ApplyRect(engine::RectTransform* rectTransform, engine::Rect rect);
    // Anchors the element to a rectangle in screen pixels (offsets untouched). When anchored, x
    // and y count from the screen's centre; a coordinate of (about) zero stays where it is.
    static void ApplyAnchoredRect(engine::RectTransform* rectTransform, engine::Rect rect, bool isAnchored);
    // Turns the element about Z so that its up direction points from startPos to endPos.
    static void RotateDirection(engine::RectTransform* rectTransform, engine::Vector2 startPos,
                                engine::Vector2 endPos);

    // Canvas positions of world points, measured against the screens manager's root canvas while
    // the game runs (outside play, against the nearest canvas above the element). The anchored
    // position of a point relative to an element and a pivot: with pivot (0.5, 0.5) and the
    // canvas as the element, the point's offset from the canvas centre in canvas units. A
    // transform that is not a rect transform is measured at its own position.
    static engine::Vector2 GetScreenAnchoredPosition(engine::Transform* transform, float pivotX, float pivotY);
    static engine::Vector2 GetScreenAnchoredPosition(engine::RectTransform* elementRect, float pivotX, float pivotY);
    static engine::Vector2 GetScreenAnchoredPosition(engine::Transform* transform, engine::Vector3 position, float pivotX,
                                                     float pivotY);
    static engine::Vector2 GetScreenAnchoredPosition(engine::Vector2 position, float pivotX, float pivotY);
    static engine::Vector2 GetScreenAnchoredPosition(engine::Vector3 position, float pivotX, float pivotY);
    // The camera's viewport point of a world position in canvas units from the lower-left corner
    // (the game container's main camera when none is given).
    static engine::Vector2 GetScreenPosition(engine::Vector3 position);
    static engine::Vector2 GetScreenPosition(engine::Vector3 position, const engine::Camera* camera);

    // Keeps `created` at targetCount parts switched on: instances of the template are added
    // under root when there are too few (each told Create when it is a screen part), and the
    // ones beyond the count are switched off and kept for later, never destroyed.
    template <typename T>
    static void CheckCreated(int targetCount, std::vector<engine::Ref<T>>& created,
                             const T* templateComponent, engine::Transform* root) {
        const int missing = targetCount - static_cast<int>(created.size());
        if (missing > 0 && !templateComponent) {
            engine::Log::Error("ComponentUtils: CheckCreated has no template to create parts from");
        } else {
            for (int i = 0; i < missing; ++i) {
                T* instance = engine::Instantiate(templateComponent, root);
                created.push_back(engine::Ref<T>(instance));
                if (auto* creatable = dynamic_cast<IScreenComponentCreate*>(instance)) creatable->Create();
            }
        }
        for (int i = 0; i < static_cast<int>(created.size()); ++i)
            if (created[i]) created[i]->gameObject()->SetActive(i < targetCount);
    }
};

} // namespace qv
