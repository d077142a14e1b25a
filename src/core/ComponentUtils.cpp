/*
 * Searches transform trees by name and cleans up instance names, without changing the scene. The
 * two searches differ in more than the comparison: one walks a queue level by level and sees
 * inactive objects, the other recurses branch by branch and passes over them.
 */
#include "core/ComponentUtils.h"

#include <deque>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace qv {

namespace {

const std::string& NameOf(const engine::Transform* transform) {
    return transform->gameObject()->GetName();
}

engine::Transform* FindContaining(engine::Transform* transform, std::string_view subString) {
    if (NameOf(transform).find(subString) != std::string::npos) return transform;
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::Transform* child = transform->GetChild(i);
        // An inactive child hides its whole subtree, even descendants that would match. The
        // starting transform is tested before this check, so it can be returned while inactive.
        if (!child || !child->gameObject()->activeInHierarchy()) continue;
        if (engine::Transform* found = FindContaining(child, subString)) return found;
    }
    return nullptr;
}

} // namespace

engine::Transform* ComponentUtils::FindDeepChild(engine::Transform* parent, std::string_view aName) {
    if (!parent) return nullptr;
    // The queue makes the shallowest match win, even when an earlier branch holds a deeper one.
    std::deque<engine::Transform*> queue{parent};
    while (!queue.empty()) {
        engine::Transform* current = queue.front();
        queue.pop_front();
        if (NameOf(current) == aName) return current;
        for (int i = 0; i < current->childCount(); ++i)
            if (engine::Transform* child = current->GetChild(i)) queue.push_back(child);
    }
    return nullptr;
}

engine::Transform* ComponentUtils::FindChildRecursively(engine::Transform* transform,
                                                        std::string_view subString) {
    return transform ? FindContaining(transform, subString) : nullptr;
}

std::string ComponentUtils::OriginalName(const engine::GameObject* gameObject) {
    if (!gameObject) return {};
    constexpr std::string_view clone = "(Clone)";
    std::string name = gameObject->GetName();
    // The search resumes where the text was cut: "Coin(Clone)(Clone)" loses one at index 4, then
    // the next at 4, leaving "Coin".
    for (std::size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    constexpr const char* whiteSpace = " \t\n\r\f\v";
    const std::size_t first = name.find_first_not_of(whiteSpace);
    // A name of nothing but white space ends here; substr would throw on npos.
    if (first == std::string::npos) return {};
    const std::size_t last = name.find_last_not_of(whiteSpace);
    return name.substr(first, last - first + 1);
}

void ComponentUtils::SetComponentIndex(engine::Component*, int) {}

} // namespace qv
