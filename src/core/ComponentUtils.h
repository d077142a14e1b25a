#pragma once
// Scene-object helpers: finding children by name and the template name of an instance.

#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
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
};

} // namespace qv
